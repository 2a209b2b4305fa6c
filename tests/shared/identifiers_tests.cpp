#include "shared/core/birth_numbers.h"
#include "shared/core/company_numbers.h"
#include "shared/core/email_check.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(BirthNumber, ValidityByCheckDigitAndDate) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"850315/1239", true},                         // man
        {"855315/1233", true},                         // woman, month + 50
        {"042315/1234", true},                         // man of the extended series, month + 20
        {"047315/1239", true},                         // woman of the extended series, month + 70
        {"850315/1238", false},                        // wrong check digit
        {"850315/1020", true},                         // remainder 10 needs the check digit 0
        {"850315/1021", false}, {"000229/1234", true}, // ten digits: 2000, a leap year
        {"000229/123", false},                         // nine digits: 1900, no 29 February
        {"600229/123", true},                          // nine digits: 1960
        {"851315/123", false},                         // month 13
        {"850332/123", false},                         // day 32
        {"8503151239", false},                         // no slash
        {"850315/12", false},                          // eight digits
        {"85031a/1239", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_valid_birth_number(c.text), c.valid) << c.text;
}

TEST(BirthNumber, BirthDateAndSex) {
    EXPECT_EQ(birth_date_from_birth_number("855315/1233"), DateValue::fromYmd(1985, 3, 15));
    EXPECT_EQ(birth_date_from_birth_number("8553151233"), DateValue::fromYmd(1985, 3, 15));
    EXPECT_EQ(birth_date_from_birth_number("042315/1234"), DateValue::fromYmd(2004, 3, 15));
    EXPECT_EQ(birth_date_from_birth_number("047315/1239"), DateValue::fromYmd(2004, 3, 15));
    EXPECT_EQ(birth_date_from_birth_number("530101/1234"), DateValue::fromYmd(2053, 1, 1));
    // Nine digits were issued only before 1954.
    EXPECT_EQ(birth_date_from_birth_number("300101/123"), DateValue::fromYmd(1930, 1, 1));
    EXPECT_EQ(birth_date_from_birth_number("851515/1234"), DateValue());
    EXPECT_EQ(birth_date_from_birth_number("850231/1234"), DateValue());
    EXPECT_EQ(birth_date_from_birth_number("8503"), DateValue());
    const struct {
        const char* text;
        int sex;
        const char* letter;
    } sexes[] = {
        {"850315/1239", 1, "M"}, {"855315/1233", 2, "Ž"}, {"042315/1234", 1, "M"}, {"047315/1239", 2, "Ž"},
        {"851515/1234", 0, "0"}, {"85031", 0, "0"},       {"85xx15/1234", 0, "0"},
    };
    for (const auto& c : sexes) {
        EXPECT_EQ(sex_of_birth_number(c.text), c.sex) << c.text;
        EXPECT_EQ(sex_letter_of_birth_number(c.text), QString::fromUtf8(c.letter)) << c.text;
    }
}

TEST(Ico, CheckDigitOfEightDigits) {
    EXPECT_TRUE(is_valid_ico("00006947"));
    EXPECT_TRUE(is_valid_ico("25596641")); // remainder 0 gives 1
    EXPECT_TRUE(is_valid_ico("10000020")); // remainder 1 gives 0
    EXPECT_TRUE(is_valid_ico("69947635"));
    EXPECT_FALSE(is_valid_ico("69947636"));
    EXPECT_FALSE(is_valid_ico("25596640"));
    EXPECT_FALSE(is_valid_ico("0006947"));
    EXPECT_FALSE(is_valid_ico("0000694A"));
    EXPECT_FALSE(is_valid_ico(" 0006947"));
    EXPECT_FALSE(is_valid_ico(""));
}

TEST(Email, FormOfTheAddress) {
    EXPECT_TRUE(is_valid_email("jan.novak@firma.cz"));
    EXPECT_TRUE(is_valid_email("  info+faktury@mail.example.com "));
    EXPECT_FALSE(is_valid_email("jan@localhost"));
    EXPECT_FALSE(is_valid_email("jan.novak.firma.cz"));
    EXPECT_FALSE(is_valid_email("jan@firma.c"));
    EXPECT_FALSE(is_valid_email("jan novak@firma.cz"));
    EXPECT_FALSE(is_valid_email(QString::fromUtf8("jiří@firma.cz")));
    EXPECT_FALSE(is_valid_email("jan@firma.cz\nx@y.cz"));
    EXPECT_FALSE(is_valid_email(""));
}
