#include "shared/core/depreciation/depreciation_schedule.h"
#include "shared/core/depreciation/tax_depreciation.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

using namespace morvel;

namespace {

std::string months_text(const std::array<double, 12>& months) {
    std::string text;
    for (double amount : months) text += std::to_string(amount) + " ";
    return text;
}

std::array<double, 12> months_of(std::initializer_list<std::pair<int, double>> runs) {
    std::array<double, 12> months{};
    int month = 0;
    for (auto [count, amount] : runs)
        for (int i = 0; i < count; ++i) months[month++] = amount;
    return months;
}

} // namespace

TEST(DepreciationRounding, RoundsUpToCrownsButDropsNoise) {
    const std::pair<double, double> cases[] = {
        {2000.0005, 2000}, {2000.01, 2001}, {833.33, 834}, {10000, 10000}, {0.2, 1}, {0, 0},
        {1000.0 / 12 * 3, 250},  // a product one ulp above a whole crown stays that crown
    };
    for (auto [x, expected] : cases) EXPECT_EQ(round_up_to_crowns(x), expected) << x;
}

struct ScheduleCase {
    const char* name;
    ScheduleBasis basis;
    double annual;
    std::array<double, 12> months;
};

TEST(StraightLineSchedule, SpreadsTheYearOverTheDepreciatedMonths) {
    const ScheduleCase cases[] = {
        {"held all year", {100000, 0, 0, 10}, 10000, months_of({{11, 834}, {1, 826}})},
        {"placed in April", {100000, 0, 0, 10, 5}, 6667, months_of({{4, 0}, {7, 834}, {1, 829}})},
        {"entered in March", {10000, 0, 0, 20, 4}, 1500, months_of({{3, 0}, {8, 167}, {1, 164}})},
        {"even months", {12000, 0, 0, 25}, 3000, months_of({{12, 250}})},
        {"remainder below the year", {1000, 900, 0, 20}, 100, months_of({{5, 17}, {1, 15}, {6, 0}})},
        {"remainder below one month", {5000, 4990, 0, 20, 7}, 10, months_of({{6, 0}, {1, 10}, {5, 0}})},
        {"residual value lowers base and cap", {10000, 0, 2000, 30}, 2400, months_of({{12, 200}})},
        {"residual value reached", {1000, 600, 400, 20}, 0, {}},
        {"written off", {1000, 1200, 0, 20}, 0, {}},
        {"rate 0", {100000, 0, 0, 0}, 0, {}},
        {"placed in December", {100000, 0, 0, 10, 13}, 0, {}},
        {"removed after August", {12000, 0, 0, 10, 3, 8}, 600, months_of({{2, 0}, {6, 100}, {4, 0}})},
        {"tiny year", {1000, 0, 0, 0.5}, 5, months_of({{5, 1}, {7, 0}})},
        {"small year", {1300, 0, 0, 1}, 13, months_of({{6, 2}, {1, 1}, {5, 0}})},
    };
    for (const ScheduleCase& c : cases) {
        const DepreciationSchedule schedule = straight_line_schedule(c.basis);
        EXPECT_EQ(schedule.annual, c.annual) << c.name;
        EXPECT_EQ(schedule.months, c.months) << c.name << ": " << months_text(schedule.months);
    }
}

TEST(StraightLineSchedule, NoMonthIsNegativeAndTheYearAddsUp) {
    for (double percent = 0.1; percent <= 20; percent += 0.1) {
        for (int first = 1; first <= 12; ++first) {
            const DepreciationSchedule schedule = straight_line_schedule({1000, 0, 0, percent, first});
            for (int month = 1; month <= 12; ++month) {
                const double amount = schedule.months[month - 1];
                ASSERT_GE(amount, 0) << percent << "% from " << first << ", month " << month;
                if (month < first) {
                    ASSERT_EQ(amount, 0) << percent << "% from " << first;
                }
            }
            ASSERT_EQ(std::accumulate(schedule.months.begin(), schedule.months.end(), 0.0), schedule.annual)
                << percent << "% from " << first << ": " << months_text(schedule.months);
        }
    }
}

TEST(AnnualSpread, AMonthlyAmountShortOfTheYearLeavesTheRestInTheLastMonth) {
    EXPECT_EQ(spread_annual_amount(1000, 80, 1, 12), months_of({{11, 80}, {1, 120}}));
    EXPECT_EQ(spread_annual_amount(90, 20, 10, 12), months_of({{9, 0}, {2, 20}, {1, 50}}));
    EXPECT_EQ(spread_annual_amount(0, 20, 1, 12), (std::array<double, 12>{}));
}

struct TaxCase {
    const char* name;
    int group;
    int year;
    double entry_price;
    double accumulated;
    bool increased;
    double expected;
};

TEST(AcceleratedTaxDepreciation, FollowsTheGroupCoefficientsToTheLastYear) {
    const TaxCase cases[] = {
        {"group 2, year 1", 2, 1, 100000, 0, false, 20000},
        {"group 2, year 2", 2, 2, 100000, 20000, false, 32000},
        {"group 2, year 3", 2, 3, 100000, 52000, false, 24000},
        {"group 2, year 4", 2, 4, 100000, 76000, false, 16000},
        {"group 2, year 5", 2, 5, 100000, 92000, false, 8000},
        {"group 2, year 6 written off", 2, 6, 100000, 100000, false, 0},
        {"group 1, year 1 rounds up", 1, 1, 10000, 0, false, 3334},
        {"group 6, year 2", 6, 2, 1000000, 20000, false, 39200},
        {"group 1a, year 1", 11, 1, 100000, 0, false, 25000},
        {"group 2 after an increase, year 1", 2, 1, 100000, 40000, true, 24000},
        {"group 2 after an increase, year 3", 2, 3, 100000, 40000, true, 40000},
        {"group 7 has no coefficients", 7, 1, 100000, 0, false, 0},
        {"group 0 has no coefficients", 0, 2, 100000, 0, false, 0},
    };
    for (const TaxCase& c : cases)
        EXPECT_EQ(accelerated_tax_depreciation(c.group, c.year, c.entry_price, c.accumulated, c.increased),
                  c.expected)
            << c.name;
}

TEST(AcceleratedTaxDepreciation, AYearPastTheGroupsLastWritesOffTheRemainder) {
    const TaxCase cases[] = {
        {"divisor 0", 2, 7, 100000, 99000, false, 1000},
        {"divisor -2, a remainder with hallers", 2, 9, 100000, 99500.5, false, 499.5},
        {"divisor 0 after an increase", 1, 4, 50000, 45000, true, 5000},
        {"divisor -9, nothing left", 1, 14, 50000, 50000, false, 0},
    };
    for (const TaxCase& c : cases) {
        const double amount = accelerated_tax_depreciation(c.group, c.year, c.entry_price, c.accumulated, c.increased);
        EXPECT_EQ(tax_depreciation_cap(amount, c.entry_price, c.accumulated), c.expected) << c.name;
    }
}

TEST(StraightLineTaxDepreciation, UsesTheRateAndIsCappedByTheRemainder) {
    EXPECT_EQ(straight_line_tax_depreciation(100000, 11), 11000);
    EXPECT_EQ(straight_line_tax_depreciation(100001, 22.25), 22251);
    // Group 1 at the law's rates: 20 %, then 40 % until the remainder runs out.
    const double rates[] = {20, 40, 40, 40};
    const double expected[] = {20000, 40000, 40000, 0};
    double accumulated = 0;
    for (int year = 0; year < 4; ++year) {
        const double amount = tax_depreciation_cap(straight_line_tax_depreciation(100000, rates[year]), 100000, accumulated);
        EXPECT_EQ(amount, expected[year]) << "year " << year + 1;
        accumulated += amount;
    }
    EXPECT_EQ(tax_depreciation_cap(5000, 1000, 1200), 0) << "accumulated above the price";
}

TEST(TaxGroups, KnowTheLawsGroupsOnly) {
    for (int group : {1, 2, 3, 4, 5, 6, 11}) {
        EXPECT_TRUE(is_tax_group(group)) << group;
        ASSERT_TRUE(accelerated_coefficients(group) && straight_line_rates(group)) << group;
        // Accelerated depreciation takes one year less than the further-years coefficient.
        EXPECT_EQ(accelerated_coefficients(group)->further_years, accelerated_coefficients(group)->first_year + 1);
    }
    for (int group : {0, 7, 10, 12, -1}) {
        EXPECT_FALSE(is_tax_group(group)) << group;
        EXPECT_FALSE(accelerated_coefficients(group) || straight_line_rates(group)) << group;
    }
    EXPECT_EQ(straight_line_rates(2)->further_years, 22.25);
    EXPECT_EQ(straight_line_rates(1)->after_increase, 33.3);
    EXPECT_EQ(straight_line_rates(6)->first_year, 1.02);
}
