#include "shared/core/text_format.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(ZeroPad, FillsToWidthAndKeepsLongerNumbers) {
    EXPECT_EQ(zero_pad(7, 3), "007");
    EXPECT_EQ(zero_pad(1234, 2), "1234");
    EXPECT_EQ(zero_pad(0, 0), "0");
    EXPECT_EQ(zero_pad(5, -4), "5");
    // A negative number gets the zeros in front of its sign, as callers of old expect.
    EXPECT_EQ(zero_pad(-1, 3), "0-1");
}

TEST(PadText, FillsOnTheChosenSideOnly) {
    EXPECT_EQ(pad_text("ab", 5, '.', true), "...ab");
    EXPECT_EQ(pad_text("ab", 5, '.', false), "ab...");
    EXPECT_EQ(pad_text("abcdef", 3, '.', true), "abcdef");
    EXPECT_EQ(pad_text("abc", 0, '.', false), "abc");
    EXPECT_EQ(pad_left_stars("12", 4), "**12");
    EXPECT_EQ(pad_left_char("12", 4, '0'), "0012");
    EXPECT_EQ(repeat_char('-', 3), "---");
    EXPECT_EQ(spaces(0), "");
}

TEST(TrimSide, RemovesSpacesOnlyOnOneSide) {
    EXPECT_EQ(trim_side(1, "  a b "), "a b ");
    EXPECT_EQ(trim_side(2, "  a b  "), "  a b");
    EXPECT_EQ(trim_side(2, "a\t"), "a\t");
    EXPECT_EQ(trim_side(2, " \t "), "");
    EXPECT_EQ(trim_side(3, " a "), " a ");
    EXPECT_TRUE(is_blank(" \t\r\n"));
    EXPECT_TRUE(is_not_blank(" x "));
    EXPECT_EQ(zero_if_blank("  "), "0");
    EXPECT_EQ(keep_digits("12-34/5a"), "12345");
    EXPECT_EQ(strip_dashes_slashes("12-34/5"), "12345");
    EXPECT_EQ(strip_dashes_slashes("   "), "   ");
}

TEST(SplitTrimmed, KeepsEmptyPartsButNoEmptyTail) {
    EXPECT_EQ(split_trimmed("a, b,,c", ','), QStringList({"a", "b", "", "c"}));
    EXPECT_EQ(split_trimmed("a,b,", ','), QStringList({"a", "b"}));
    EXPECT_EQ(split_trimmed("a, ", ','), QStringList({"a", ""}));
    EXPECT_TRUE(split_trimmed("", ',').isEmpty());
}

TEST(SplitText, LastSpaceParenthesesAndSemicolonFields) {
    EXPECT_EQ(split_at_last_space("Jan van Dam").first, "Jan van");
    EXPECT_EQ(split_at_last_space("Jan van Dam").second, "Dam");
    EXPECT_EQ(split_at_last_space("Novak").first, "");
    EXPECT_EQ(split_at_last_space("Novak").second, "Novak");
    EXPECT_EQ(text_in_parentheses("Sazba (15%)"), "15%");
    EXPECT_EQ(text_in_parentheses("Sazba 15%"), "");
    EXPECT_EQ(text_in_parentheses("konec ("), "");
    EXPECT_EQ(nth_semicolon_field("x; y ;z", 2), "y");
    EXPECT_EQ(nth_semicolon_field("x; y ;z", 4), "");
    EXPECT_EQ(nth_semicolon_field("x; y ;z", 0), "");
    EXPECT_EQ(nth_semicolon_field("\"a;b\";c", 1), "a;b");
}

TEST(Conversions, FallBackInsteadOfFailing) {
    EXPECT_EQ(str_to_int_or_zero("42"), 42);
    EXPECT_EQ(str_to_int_or_zero("4x"), 0);
    EXPECT_EQ(str_to_int_or_minus1(""), -1);
    EXPECT_EQ(str_to_int_or_minus1("-7"), -7);
    EXPECT_DOUBLE_EQ(str_to_float_or_zero("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(str_to_float_or_zero("12.5"), 0.0);
    EXPECT_DOUBLE_EQ(str_to_float_or_zero("abc"), 0.0);
    EXPECT_TRUE(is_float_text("-0,25"));
    EXPECT_TRUE(is_float_text("1E3"));
    EXPECT_FALSE(is_float_text("1,2,3"));
    EXPECT_FALSE(is_float_text(""));
    EXPECT_DOUBLE_EQ(parse_amount("1 234,50"), 1234.5);
    EXPECT_DOUBLE_EQ(parse_amount(QString::fromUtf8("1\u00a0234\u00a0567,5")), 1234567.5);
    EXPECT_DOUBLE_EQ(parse_amount("korun"), 0.0);
}

TEST(Conversions, DigitsOfTagsAndKeys) {
    EXPECT_EQ(decimal_digit(302, 1), 2);
    EXPECT_EQ(decimal_digit(302, 2), 0);
    EXPECT_EQ(decimal_digit(302, 3), 3);
    EXPECT_EQ(decimal_digit(302, 4), 0);
    EXPECT_EQ(decimal_digit(-1, 2), -1);
    EXPECT_EQ(variant_to_int_0_999(QVariant(" 1200 ")), 999);
    EXPECT_EQ(variant_to_int_0_999(QVariant(-3.7)), 0);
    EXPECT_EQ(variant_to_int_0_999(QVariant(12.9)), 12);
    EXPECT_EQ(variant_to_int_0_999(QVariant()), 0);
    EXPECT_EQ(variant_to_int_0_999(QVariant("12a")), 0);
    EXPECT_EQ(pair_key(QVariant(3), QVariant("45")), 3045);
    const QString guid = new_guid_hex();
    EXPECT_EQ(guid.size(), 32);
    EXPECT_EQ(guid, guid.toUpper());
    EXPECT_NE(guid, new_guid_hex());
}

struct AmountCase {
    int width;
    int decimals;
    double x;
    const char* expected;
};

TEST(FormatAmount, BlankBeforeMillions) {
    const AmountCase cases[] = {
        {14, 2, -1234567.891, "  -1 234567.89"},
        {0, 2, 1234567.5, "1 234567.50"},
        {0, 0, 12345678, "12 345678"},
        {0, 2, 123456.78, "123456.78"},
        {0, 0, 123456, "123456"},
        {0, 2, 1234567890.12, "1234 567890.12"},
        {10, 2, 0, "      0.00"},
        {0, 2, -0.00004, "0.00"}, // below 0.0001 counts as no sign
        {0, 2, 2.675, "2.68"},    // rounded as written, not as stored
        {0, 2, 1.005, "1.01"},
        {0, 2, -2.675, "-2.68"},
        {6, 0, 999999.5, "1 000000"}, // the carry makes it seven digits
        // A text that fills the width exactly gets no leading blank.
        {11, 2, 1234567.5, "1 234567.50"},
        {5, 2, 1234567.5, "1 234567.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_amount(c.width, c.decimals, c.x), QString::fromLatin1(c.expected))
            << c.width << " " << c.decimals << " " << c.x;
}

TEST(FormatAmount, VariantWithoutBlankForWholeNumbers) {
    EXPECT_EQ(format_amount_b(0, 0, 1234567), "1234567");
    EXPECT_EQ(format_amount_b(0, 2, 1234567), "1 234567.00");
    EXPECT_EQ(amount_or_dots(0.0009), "...   ");
    EXPECT_EQ(amount_or_dots(-2), "-2.00");
    EXPECT_EQ(int_or_dots(0), "... ");
    EXPECT_EQ(int_or_dots(-5), "-5");
}

TEST(FormatNumbers, CommaFormats) {
    EXPECT_EQ(format_fixed_comma(8, 2, -12.345), "  -12,35");
    EXPECT_EQ(format_fixed_comma(12, 0, 125), "         125");
    EXPECT_EQ(format_two_decimals(1234567.891), "1234567,89");
    EXPECT_EQ(format_two_decimals(-0.001), "0,00");
    EXPECT_EQ(format_grouped(1234567.891), "1 234 567,89");
    EXPECT_EQ(format_grouped(-123456), "-123 456,00");
    EXPECT_EQ(format_grouped(12), "12,00");
    EXPECT_EQ(format_grouped(-0.001), "0,00");
    EXPECT_EQ(format_grouped(2.675), "2,68");
    EXPECT_EQ(format_number_auto(1.125), "1,125");
    EXPECT_EQ(format_number_auto(1.5), "1,50");
    EXPECT_EQ(format_number_auto(1234.0001), "1 234,0001");
    EXPECT_EQ(format_number_auto(0.1 + 0.2), "0,30");
    EXPECT_EQ(format_one_decimal_dot(2.25), "2.3");
    EXPECT_EQ(format_one_decimal_dot(-7), "-7.0");
}
