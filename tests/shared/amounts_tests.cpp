#include "shared/core/action_error.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"

#include <gtest/gtest.h>

using namespace morvel;

struct RoundToCase {
    int decimals;
    bool truncate;
    double x;
    double expected;
};

TEST(RoundTo, HalvesAwayFromZeroAndCutsTowardZero) {
    const RoundToCase cases[] = {
        {2, false, 2.346, 2.35},
        {0, false, -2.5, -3},
        {0, true, -2.9, -2},
        {2, true, 2.349, 2.34},
        {2, false, 2.675, 2.68},
        {2, false, 1.005, 1.01},
        {2, false, -1.005, -1.01},
        {2, true, 0.29, 0.29},
        {2, false, 1.0049999, 1.0},
        {-1, false, 1235, 1240},
        {-1, false, 1234.9, 1230},
        {-2, false, 1250, 1300},
        {-2, true, 1299, 1200},
        {-2, false, 49.99, 0},
        {2, false, 0.1 + 0.2, 0.3},
        {3, false, 1.0005, 1.001},
        {2, false, 1e9 + 0.125, 1e9 + 0.13},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(round_to(c.decimals, c.truncate, c.x), c.expected)
            << c.decimals << " " << c.truncate << " " << c.x;
}

TEST(RoundTo, SumsOfHallersRoundAsWritten) {
    // 0.1 + 0.2 + ... drifts in binary; the rounded sum must still be the decimal one.
    double sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += 0.1;
    EXPECT_DOUBLE_EQ(round_to(0, true, sum), 1.0);
    EXPECT_DOUBLE_EQ(round_to(2, false, 20000 * 0.045), 900.0);
}

// Sums of amounts as the programs add them, one after another in doubles.
double added_in_doubles(std::initializer_list<double> amounts) {
    double sum = 0;
    for (double a : amounts) sum += a;
    return sum;
}

struct NoiseCase {
    const char* what;
    double x;
    int decimals;
    DecimalRounding rule;
    double expected;
};

TEST(DecimalRounding, ArithmeticNoiseNeverMovesADirectedRoundingButARealSubHallerDoes) {
    const double sub_haller = 30000.05 * 0.071;  // 2130.00355
    const NoiseCase cases[] = {
        {"sum meant as -8956.60, cut", -8956.599999999991, 2, DecimalRounding::TowardZero, -8956.60},
        {"sum meant as -8956.60, up", -8956.599999999991, 2, DecimalRounding::AwayFromZero, -8956.60},
        {"5 amounts, cut", added_in_doubles({-1840.03, 3571.06, 1324.06, 1146.13, -4964.53}), 2,
         DecimalRounding::TowardZero, -763.31},
        {"6 amounts, cut", added_in_doubles({-4970.27, -2353.16, 801.01, -222.55, 2190.43, 4610.96}), 2,
         DecimalRounding::TowardZero, 56.42},
        {"7 amounts, cut", added_in_doubles({2355.65, 1551.47, -1058.73, -1284.92, 3764.17, -2535.65, -1961.21}), 2,
         DecimalRounding::TowardZero, 830.78},
        {"5 amounts, up", added_in_doubles({-4979.99, 27.64, 4533.64, 1846.97, -1392.83}), 2,
         DecimalRounding::AwayFromZero, 35.43},
        {"6 amounts, up", added_in_doubles({-804.32, 2477.92, 2472.52, 1601.98, -3359.42, -2377.93}), 2,
         DecimalRounding::AwayFromZero, 10.75},
        {"7 amounts, up",
         added_in_doubles({-3098.96, 4114.28, -4612.27, -579.51, 3121.58, -3945.08, 4584.85}), 2,
         DecimalRounding::AwayFromZero, -415.11},
        {"sub-haller rounded up", sub_haller, 0, DecimalRounding::AwayFromZero, 2131},
        {"sub-haller up to hallers", sub_haller, 2, DecimalRounding::AwayFromZero, 2130.01},
        {"sub-haller cut", sub_haller, 2, DecimalRounding::TowardZero, 2130.00},
        {"a ten-millionth is real", 0.0000004, 2, DecimalRounding::AwayFromZero, 0.01},
        {"nearly a half is not a half", 0.4999996, 0, DecimalRounding::HalfAwayFromZero, 0},
        {"eight decimals kept", 0.123456785, 8, DecimalRounding::TowardZero, 0.12345678},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(round_decimal(c.x, c.decimals, c.rule), c.expected) << c.what;
    EXPECT_EQ(fixed_decimal_text(-8956.599999999991, 2, DecimalRounding::TowardZero), "-8956.60");
    EXPECT_DOUBLE_EQ(round_to(2, true, -8956.599999999991), -8956.60);
    EXPECT_DOUBLE_EQ(round_by_mode(9, -8956.599999999991), -8956.6);
    EXPECT_DOUBLE_EQ(round_by_mode(2, sub_haller), 2131);
}

TEST(AmountSum, SumsOfFiveToSevenAmountsAreTheDecimalSum) {
    // The exact double of the decimal sum, where adding in doubles leaves noise.
    EXPECT_EQ(sum_amounts({-1840.03, 3571.06, 1324.06, 1146.13, -4964.53}), -763.31);
    EXPECT_EQ(sum_amounts({-4970.27, -2353.16, 801.01, -222.55, 2190.43, 4610.96}), 56.42);
    EXPECT_EQ(sum_amounts({2355.65, 1551.47, -1058.73, -1284.92, 3764.17, -2535.65, -1961.21}), 830.78);
    EXPECT_EQ(sum_amounts({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}), 0.7);
    AmountSum many;
    for (int i = 0; i < 100000; ++i) many.add(0.01);
    EXPECT_EQ(many.value(), 1000.0);
    EXPECT_EQ(sum_amounts({1e13, 0.5, -1e13}), 0.5);  // beyond nine billion still adds up
    // A sum of sums holds what the amounts added one by one hold, beyond nine billion too.
    const double amounts[] = {0.1, -2353.16, 1e13, 0.005, -1e13, 4610.96, 1e-7, 9e12};
    AmountSum one_by_one, of_sums;
    for (double a : amounts) {
        one_by_one.add(a);
        AmountSum part;
        part.add(a);
        of_sums.add(part);
    }
    EXPECT_EQ(of_sums.value(), one_by_one.value());
}

struct ModeCase {
    int mode;
    double x;
    double expected;
};

TEST(RoundByMode, StatutoryModes) {
    const ModeCase cases[] = {
        {0, 3.14159, 3.14159},
        {1, 2.5, 3},
        {1, 2.49, 2},
        {2, 1234, 1234},
        {2, 1234.01, 1235},
        {3, 3.99, 3},
        {4, 3.2, 3},
        {4, 3.25, 3.5},
        {4, 3.74, 3.5},
        {4, 3.75, 4},
        {5, 3, 3},
        {5, 3.5, 3.5},
        {5, 3.51, 4},
        {5, 3.01, 3.5},
        {6, 3.49, 3},
        {6, 3.5, 3.5},
        {6, 3.99, 3.5},
        {7, 3.25, 3.3},
        {7, 3.24, 3.2},
        {8, 3.3, 3.3},
        {8, 3.31, 3.4},
        {9, 3.27, 3.2},
        {9, 3.3, 3.3},
        {12, 5.5, 0},
        {-1, 5.5, 0},
        // 3 x 0.1 x 10 is 3.0000000000000004 in binary: no crown is added for that.
        {2, 0.1 * 3 * 10, 3},
        {8, 0.7 * 3, 2.1},
        {2, -3.2, -4},
        {3, -3.7, -3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(round_by_mode(c.mode, c.x), c.expected) << "mode " << c.mode << " x " << c.x;
}

TEST(Round2ToText, TiesToEvenAsWritten) {
    EXPECT_EQ(round2_to_text(2.665), "2,66");
    EXPECT_EQ(round2_to_text(2.675), "2,68");
    EXPECT_EQ(round2_to_text(2.6751), "2,68");
    EXPECT_EQ(round2_to_text(10), "10");
    EXPECT_EQ(round2_to_text(-1.5), "-1,5");
    EXPECT_EQ(round2_to_text(1234567.891), "1234567,89");
}

TEST(CompareAmounts, ToleranceOfATenthOfAHaller) {
    EXPECT_EQ(compare_amounts(10.0005, 10), 0);
    EXPECT_EQ(compare_amounts(10, 10.0009), 0);
    EXPECT_EQ(compare_amounts(10.002, 10), 1);
    EXPECT_EQ(compare_amounts(9.998, 10), 2);
    EXPECT_EQ(compare_amounts(-0.01, 0), 2);
    EXPECT_EQ(compare_amounts(0.01, 0), 1);
    EXPECT_EQ(compare_amounts(-0.0004, 0), 0);
}

TEST(PercentOf, NearestWholeTiesToEven) {
    EXPECT_EQ(percent_of(1000, 210), 21);
    EXPECT_EQ(percent_of(1000, 125), 12);
    EXPECT_EQ(percent_of(1000, 135), 14);
    EXPECT_EQ(percent_of(3, 1), 33);
    EXPECT_EQ(percent_of(-200, 50), -25);
    EXPECT_THROW(percent_of(0, 5), ActionError);
}

TEST(DecimalRounding, FixedTextHasNoNegativeZero) {
    EXPECT_EQ(fixed_decimal_text(-0.004, 2), "0.00");
    EXPECT_EQ(fixed_decimal_text(-0.005, 2), "-0.01");
    EXPECT_EQ(fixed_decimal_text(0.5, 0), "1");
    EXPECT_EQ(fixed_decimal_text(0.5, 0, DecimalRounding::HalfEven), "0");
    EXPECT_EQ(fixed_decimal_text(9.995, 2), "10.00");
    EXPECT_EQ(fixed_decimal_text(123, 3), "123.000");
    EXPECT_EQ(fixed_decimal_text(0.000123, 5), "0.00012");
    EXPECT_EQ(shortest_decimal_text(0.0001), "0.0001");
    EXPECT_EQ(shortest_decimal_text(-1234567.891), "-1234567.891");
    EXPECT_EQ(shortest_decimal_text(1e6), "1000000");
}
