#include "shared/core/signed_in_user.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(ModuleRestriction, GuardedActionsByTheHandedOverUser) {
    test::TempFolder temp;
    temp.write("Morvel.ini", "[Omezeni]\nPrihlasen=Petr\nJana=acMzdy#\nJanaZodoziv=acStaje#acKategorie#\nPetr=\n"
                             "OtaZodoziv=acStajeX#\n");
    const QString ini = temp.file("Morvel.ini");
    const struct {
        const char* user;
        const char* action;
        bool disabled;
    } cases[] = {
        {"Jana", "acStaje", true},       {"Jana", "acKategorie", true},
        {"jana", "acStaje", true},       // the name in any letter case, as the launcher signs in
        {"Jana", "acStajeX", false},     {"Jana", "acNastaveni", false},
        {"Jana", "acKat", false},        // names compared whole, not as a substring
        {"Petr", "acStaje", false},      // a listed user without a value for the program
        {"", "acStaje", true},           // nobody handed over: the value Prihlasen left does not count
        {"Prihlasen", "acStaje", true},  {"Eva", "acNastaveni", true},  // not a listed user
        {"Ota", "acStaje", true},        // only a livestock key: no user of the launcher
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModuleRestriction::read(ini, "Zodoziv", c.user).disabled(c.action), c.disabled)
            << c.user << " " << c.action;
}

TEST(ModuleRestriction, NoSectionRestrictsNothing) {
    test::TempFolder temp;
    temp.write("Morvel.ini", "[Firma]\nzv=AB24\n");
    EXPECT_FALSE(ModuleRestriction::read(temp.file("Morvel.ini"), "Zodoziv", "").disabled("acStaje"));
    EXPECT_FALSE(ModuleRestriction::read(temp.file("none.ini"), "Zodoziv", "").disabled("acStaje"));
}
