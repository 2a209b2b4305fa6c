#include "payroll/core/statutory/child_tax_credit.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

TEST(ChildTaxCredit, EveryListedYearAndPeriod) {
    struct Case {
        int year, month;
        int first, second, third;
    };
    const Case cases[] = {
        {2000, 6, 1117, 1117, 1117}, {2014, 12, 1117, 1117, 1117}, {2015, 1, 1117, 1317, 1417},
        {2016, 4, 1117, 1317, 1417}, {2016, 5, 1117, 1417, 1717},  {2017, 6, 1117, 1417, 1717},
        {2017, 7, 1117, 1617, 2017}, {2018, 1, 1267, 1617, 2017},  {2021, 12, 1267, 1617, 2017},
        {2022, 1, 1267, 1860, 2320}, {2024, 3, 1267, 1860, 2320},  {2030, 12, 1267, 1860, 2320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month);
        EXPECT_EQ(child_tax_credit_for_month(1, c.month, c.year), c.first);
        EXPECT_EQ(child_tax_credit_for_month(2, c.month, c.year), c.second);
        EXPECT_EQ(child_tax_credit_for_month(3, c.month, c.year), c.third);
        // Any order other than 1 and 2 is a third or further child.
        EXPECT_EQ(child_tax_credit_for_month(0, c.month, c.year), c.third);
        EXPECT_EQ(child_tax_credit_for_month(4, c.month, c.year), c.third);
    }
}

TEST(ChildTaxCredit, AYearOutsideTheTableIsRefusedNotZero) {
    for (int year : {1999, 2031, 2040}) {
        EXPECT_FALSE(has_child_tax_credit(year));
        try {
            child_tax_credit_for_month(1, 1, year);
            ADD_FAILURE() << year << " computed a credit";
        } catch (const ActionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Chybí zákonné hodnoty pro rok %1.").arg(year));
        }
    }
    EXPECT_TRUE(has_child_tax_credit(2026));
}

TEST(SolidarityIncrease, ThresholdsByYear) {
    struct Case {
        int year, income, excess, increase;
    };
    const Case cases[] = {
        {2013, 103537, 1, 1},    {2014, 103768, 0, 0},    {2015, 106544, 100, 7},  {2016, 108124, 100, 7},
        {2017, 110000, 0, 0},    {2017, 120000, 7072, 496}, {2018, 119916, 0, 0},  {2019, 130797, 1, 1},
        {2020, 139440, 100, 7},  {2021, 200000, 0, 0},    {2012, 200000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.income);
        EXPECT_EQ(solidarity_excess(c.year, c.income), c.excess);
        EXPECT_EQ(solidarity_tax_increase(c.year, c.income), c.increase);
    }
}
