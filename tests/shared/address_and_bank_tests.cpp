#include "shared/core/address_lines.h"
#include "shared/core/bank_accounts.h"
#include "shared/core/typed_account_check.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace morvel;

TEST(AddressLines, PostcodeAndTown) {
    const QString line = QString::fromUtf8("370 01 České Budějovice");
    EXPECT_EQ(postcode_from_line(line), "37001");
    EXPECT_EQ(town_from_line(line), QString::fromUtf8("České Budějovice"));
    EXPECT_EQ(postcode_from_line("Praha"), "");
    EXPECT_EQ(town_from_line("Praha"), "Praha");
    EXPECT_EQ(postcode_from_line("37001"), "37001");
    EXPECT_EQ(town_from_line("370 01"), "");
    EXPECT_EQ(postcode_from_line("1234567 Brno"), "12345");
    EXPECT_EQ(format_postcode("37001"), "370 01");
    EXPECT_EQ(format_postcode("3700"), "3700");
    EXPECT_EQ(format_postcode("370 01"), "370 01");
    EXPECT_EQ(format_postcode("3700a"), "3700a");
}

TEST(AddressLines, StreetAndHouseNumber) {
    EXPECT_EQ(house_number_from_street(QString::fromUtf8("Hlavní 123/4")), "123/4");
    EXPECT_EQ(street_without_number(QString::fromUtf8("Hlavní 123/4")), QString::fromUtf8("Hlavní"));
    EXPECT_EQ(house_number_from_street(QString::fromUtf8("28. října 5")), "5");
    EXPECT_EQ(street_without_number(QString::fromUtf8("28. října 5")), QString::fromUtf8("28. října"));
    EXPECT_EQ(house_number_from_street("Na Kopci"), "");
    EXPECT_EQ(street_without_number("  Na Kopci  "), "Na Kopci");
    EXPECT_EQ(house_number_from_street("Dlouha 12345678901234"), "1234567890");
    EXPECT_EQ(street_without_number(QString(40, 'a') + " 5"), QString(30, 'a'));
}

TEST(BankAccounts, SlashPartsAndBankNames) {
    EXPECT_EQ(text_after_slash_padded("123456789/800"), "0800");
    EXPECT_EQ(text_after_slash_padded("123456789"), "");
    EXPECT_EQ(text_after_slash_padded("123456789/"), "");
    EXPECT_EQ(text_after_slash_padded("1/12345"), "12345");
    EXPECT_EQ(text_before_slash("19-2000145399/0800"), "19-2000145399");
    EXPECT_EQ(text_before_slash("2000145399"), "2000145399");
    EXPECT_EQ(bank_name(800), QString::fromUtf8("Česká spořitelna, a.s."));
    EXPECT_EQ(bank_name(100), QString::fromUtf8("Komerční banka, a.s."));
    EXPECT_EQ(bank_name(7970), QString::fromUtf8("Wüstenrot – stavební spořitelna a.s."));
    EXPECT_EQ(bank_name(8298), "Andraste Capital s.r.o.");
    EXPECT_EQ(bank_name(9999), "");
    EXPECT_EQ(bank_name(0), "");
}

TEST(BankAccounts, ModuloElevenCheck) {
    struct Case {
        const char* account;
        bool valid;
    };
    for (const Case& c : {
             Case{"19-2000145399/0800", true},   // with the bank code
             Case{"2000145399", true},           // without a prefix or a code
             Case{"000019-2000145399", true},    // the prefix zero-filled
             Case{" 1928374653 / 0100 ", true},  // spaces around the parts
             Case{"123456788/0800", true},       // a number shorter than ten digits
             Case{"2000145398", false},          // wrong check digit in the number
             Case{"18-2000145399", false},       // wrong check digit in the prefix
             Case{"123456789/0100", false},      // the usual made-up number
             Case{"1234567-2000145399", false},  // a prefix too long
             Case{"20001453990", false},         // a number too long
             Case{"0000000000", false},          // fewer than two non-zero digits
             Case{"20001A5399", false},          // letters
             Case{"19-2000145399/08a0", false},  // letters in the bank code
             Case{"19-2000145399/800", false},   // a bank code of three digits
             Case{"19-2000145399/", false},      // a slash with no code
             Case{"19-2000145399/01000", false}, // a code too long
             Case{"", false},
             Case{"-", false},
         })
        EXPECT_EQ(is_valid_account_number(QString::fromUtf8(c.account)), c.valid) << c.account;
}

TEST(BankAccounts, ATypedFailingAccountIsKeptOnlyOnYes) {
    EXPECT_EQ(failing_account_question(" 123456789 ", "Účet pojišťovny"),
              QStringLiteral("Číslo účtu 123456789 nemá platné kontrolní číslice.\nPole: Účet pojišťovny\n\n"
                             "Ponechat je přesto?"));
    EXPECT_EQ(failing_account_question("19-2000145399", "Účet"), QString());
    EXPECT_EQ(failing_account_question("  ", "Účet"), QString());
    for (const bool answer : {false, true}) {
        QStringList asked;
        UserDialogs dialogs;
        dialogs.ask_yes_no = [&](const QString& question, const QString&) {
            asked << question;
            return answer;
        };
        install_user_dialogs(dialogs);
        EXPECT_EQ(typed_account_kept("123456789", "Účet"), answer);
        EXPECT_TRUE(typed_account_kept("19-2000145399", "Účet"));
        EXPECT_EQ(asked.size(), 1);  // the passing account asks nothing
    }
    install_user_dialogs({});
    EXPECT_FALSE(typed_account_kept("123456789", "Účet"));  // without dialogs: No
    install_widget_dialogs();
}
