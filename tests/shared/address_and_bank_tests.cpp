#include "shared/core/address_lines.h"
#include "shared/core/bank_accounts.h"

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
    EXPECT_TRUE(is_valid_account_number("19-2000145399/0800"));
    EXPECT_TRUE(is_valid_account_number("2000145399"));
    EXPECT_TRUE(is_valid_account_number("000019-2000145399"));
    EXPECT_FALSE(is_valid_account_number("2000145398"));
    EXPECT_FALSE(is_valid_account_number("18-2000145399"));
    EXPECT_FALSE(is_valid_account_number("1234567-2000145399"));
    EXPECT_FALSE(is_valid_account_number("20001453990"));
    EXPECT_FALSE(is_valid_account_number("0000000000"));
    EXPECT_FALSE(is_valid_account_number("20001A5399"));
    EXPECT_FALSE(is_valid_account_number(""));
}
