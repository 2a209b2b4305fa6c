#include "shared/core/password_hash.h"
#include "launcher/core/users/user_restriction.h"
#include "platform/ini_file.h"
#include "launcher/launcher_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::launcher;
using morvel::test::TempFolder;

namespace {

const QByteArray kRestricted = "[Omezeni]\n"
                               "Novak=acMzdy#acZalohovat#\n"
                               "Svoboda=\n"
                               "NovakZodoziv=acTisk#\n"
                               "Prihlasen=Svoboda\n";

SignIn sign_in_as(const QString& ini, std::optional<QString> name, std::optional<QString> password = {}) {
    return sign_in(
        ini, [&] { return name; }, [&](const QString&) { return password; });
}

} // namespace

TEST(UserRestriction, WithoutTheSectionNobodyIsAsked) {
    TempFolder folder;
    folder.write("Morvel.ini", "[data]\nroot=/x\n");
    bool asked = false;
    const SignIn result = sign_in(
        folder.file("Morvel.ini"),
        [&] {
            asked = true;
            return std::optional<QString>("Novak");
        },
        [](const QString&) { return std::optional<QString>(); });
    EXPECT_TRUE(result.accepted);
    EXPECT_FALSE(result.restricted);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(result.disabled_actions.isEmpty());
}

TEST(UserRestriction, AcceptedNamesAndRefusals) {
    struct Case {
        std::optional<QString> typed;
        bool accepted;
        QString disabled;
    };
    const Case cases[] = {
        {QString("Novak"), true, "acMzdy#acZalohovat#"},
        {QString("NOVAK"), true, "acMzdy#acZalohovat#"},  // any letter case
        {QString("Svoboda"), true, ""},                    // listed with an empty value
        {QString("Prihlasen"), false, ""},
        {QString("prihlasen"), false, ""},
        {QString("NovakZodoziv"), false, ""},  // a livestock key
        {QString("Dvorak"), false, ""},
        {QString(""), false, ""},
        {std::nullopt, false, ""},  // cancelled
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("Morvel.ini", kRestricted);
        const QString ini = folder.file("Morvel.ini");
        const SignIn result = sign_in_as(ini, c.typed);
        SCOPED_TRACE(c.typed.value_or("<zrušeno>").toStdString());
        EXPECT_TRUE(result.restricted);
        EXPECT_EQ(result.accepted, c.accepted);
        EXPECT_EQ(result.disabled_actions, c.disabled);
        const auto signed_in = IniDocument::load(ini).value("Omezeni", "Prihlasen");
        if (c.accepted)
            EXPECT_EQ(signed_in.value_or(""), *c.typed);  // stored as typed
        else
            EXPECT_FALSE(signed_in.has_value());
    }
}

TEST(UserRestriction, ActionIsDisabledOnlyWithItsHash) {
    EXPECT_TRUE(action_disabled("acMzdy#", "acMzdy"));
    EXPECT_FALSE(action_disabled("acMzdy#", "acUcetnictvi"));
    EXPECT_FALSE(action_disabled("acMzdy", "acMzdy"));
    EXPECT_TRUE(action_disabled("acMzdy#acRaruzezu#", "acRaruzezu"));
    EXPECT_FALSE(action_disabled("", "acZalohovat"));
}

TEST(UserRestriction, UserWithAPasswordMustGiveIt) {
    TempFolder folder;
    folder.write("Morvel.ini", kRestricted);
    const QString ini = folder.file("Morvel.ini");
    set_user_password(ini, "Novak", "tajne heslo");

    const QString stored = IniDocument::load(ini).value("OmezeniHesla", "Novak").value_or("");
    EXPECT_FALSE(stored.contains("tajne"));  // only the hash is kept
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$"));
    EXPECT_EQ(IniDocument::load(ini).value("Omezeni", "Novak").value_or(""), "acMzdy#acZalohovat#");

    EXPECT_TRUE(sign_in_as(ini, QString("Novak"), QString("tajne heslo")).accepted);
    EXPECT_FALSE(sign_in_as(ini, QString("Novak"), QString("Tajne heslo")).accepted);
    EXPECT_FALSE(IniDocument::load(ini).value("Omezeni", "Prihlasen").has_value());
    EXPECT_FALSE(sign_in_as(ini, QString("Novak"), std::nullopt).accepted);
    // A user without a password is not asked for one.
    EXPECT_TRUE(sign_in_as(ini, QString("Svoboda"), std::nullopt).accepted);

    set_user_password(ini, "Novak", "");
    EXPECT_TRUE(sign_in_as(ini, QString("Novak"), std::nullopt).accepted);
}

TEST(PasswordHash, SaltedAndVerified) {
    const QString a = hash_password("heslo", 1000);
    const QString b = hash_password("heslo", 1000);
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_TRUE(verify_password(a, "heslo"));
    EXPECT_TRUE(verify_password(b, "heslo"));
    EXPECT_FALSE(verify_password(a, "heslo "));
    EXPECT_FALSE(verify_password("heslo", "heslo"));  // a clear-text value is no hash
    EXPECT_FALSE(verify_password("", ""));
    EXPECT_FALSE(verify_password("pbkdf2-sha256$0$AAAA$AAAA", "x"));
}
