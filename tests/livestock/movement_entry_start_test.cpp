#include "livestock/core/records/last_month.h"
#include "livestock/core/records/movement_entry_start.h"
#include "livestock_herd.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

TEST(LivestockEntryStart, TheTypedMonthAgainstTheLastOne) {
    struct Case {
        const char* typed;
        int last;
        EntryMonthStanding standing;
    };
    const Case cases[] = {
        {"1", 0, EntryMonthStanding::Next},    {"3", 0, EntryMonthStanding::Skipped}, {"2", 3, EntryMonthStanding::Closed},
        {"3", 3, EntryMonthStanding::Current}, {"4", 3, EntryMonthStanding::Next},    {"0", 0, EntryMonthStanding::Invalid},
        {"13", 3, EntryMonthStanding::Invalid}, {"", 3, EntryMonthStanding::Invalid},
    };
    for (const Case& c : cases) EXPECT_EQ(entry_month_standing(c.typed, c.last), c.standing) << c.typed << " " << c.last;
    EXPECT_EQ(entry_month_refusal(2, 3, 2026),
              QString::fromUtf8("Můžete  zadávat  data  pouze  pro  období  březen až  prosinec 2026."));
    EXPECT_EQ(entry_month_refusal(3, 3, 2026), "");
    EXPECT_EQ(last_month_text(0, 2026), "<<< nejsou zadané žádné údaje >>>");
    EXPECT_EQ(movement_entry_heading(4, 2026), QString::fromUtf8("ZADÁVÁME  POHYBY  -  duben 2026"));
}

TEST(LivestockEntryStart, StockOfEveryCategoryAndStableAtTheEntryMonth) {
    test::LivestockHerd herd;
    herd.db.insert("Zvi_hrom", {{"Kategorie", 201}, {"Staj", 1}, {"Ksp", 20}, {"Kgp", 240}, {"Kcsp", 9600}});
    herd.db.insert("Zvi_hrom", {{"Kategorie", 201}, {"Staj", 1}, {"Ksp", -5}, {"Kgp", -70}, {"Kcsp", -2500},
                                {"mesic_zuctovani", 4}});
    // Two calves in stable 2 (one gaining in May), a third removed in March.
    herd.db.insert("Zvi_pol", {{"Kategorie", 101}, {"Staj", 2}, {"Inv_cislo", 1}, {"kg_0", 50}, {"koruny_0", 3000},
                               {"kg_5", 20}, {"Koruny_5", 800}});
    herd.db.insert("Zvi_pol", {{"Kategorie", 101}, {"Staj", 2}, {"Inv_cislo", 2}, {"kg_0", 60}, {"koruny_0", 3200}});
    herd.db.insert("Zvi_pol", {{"Kategorie", 101}, {"Staj", 2}, {"Inv_cislo", 3}, {"koruny_0", 3100},
                               {"mesic_zuctovani_vyr", 3}});
    herd.db.insert("Zvi_pol", {{"Kategorie", 103}, {"Staj", 1}, {"Inv_cislo", 4}, {"kcs_0", 36000}, {"koruny_0", 99},
                               {"opravky_0", 9000}, {"odpis_1", 750}, {"odpis_2", 750}});
    EXPECT_EQ(last_month_with_data(herd.db), 5);

    StockList stock;
    QStringList herd_numbers;
    load_entry_stock(herd.db, herd.lists, 4, stock, herd_numbers);
    QStringList lines;
    for (const StockLine& line : stock.lines()) lines << line.text();
    EXPECT_EQ(lines, QStringList({"20101    15      170,00     7100,00        0,00",
                                  "10102     2      110,00     6200,00        0,00",
                                  "10301     1        0,00    36000,00    10500,00"}));
    EXPECT_EQ(herd_numbers, QStringList({"           1", "           2", "           4"}));
    load_entry_stock(herd.db, herd.lists, 5, stock, herd_numbers);
    EXPECT_EQ(stock.stock(101, 2).kg, 130);
    EXPECT_EQ(stock.stock(101, 2).crowns, 7000);
}

TEST(LivestockEntryStart, CentralRegisterListsAndTheirWarning) {
    test::LivestockHerd herd;
    EXPECT_EQ(register_category_lines(herd.lists, false), QStringList({QStringLiteral("201 - Selata").leftJustified(36)}));
    EXPECT_EQ(register_category_lines(herd.lists, true).size(), 3);
    EXPECT_EQ(animal_group_lines(herd.lists), QStringList({"100 - Skot", "200 - Prasata"}));
    EXPECT_FALSE(register_tracking_mixed(herd.lists));
    herd.add(202, "Běhouni", GroupRecords, PerKilogram, true);
    herd.lists.load(herd.db);
    EXPECT_TRUE(register_tracking_mixed(herd.lists));
}
