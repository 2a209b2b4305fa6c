#include "payroll/core/outputs/insurance_month_totals.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A January pay list of a few insured rows, each showing one rounding or one exclusion.
struct InsurancePayList {
    InsurancePayList() {
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 1));
        // Two employee numbers of one person: the second is taxed with the first.
        row(1, 61, 100.50, "1 ");
        row(2, 61, 100.50, "1 ");
        row(2, 63, 0, "zdaňuje pracovník číslo 1");
        // Kind 5: half a crown rounds to the even crown; the first had its premium withheld, the
        // second (a blocked base) had nothing withheld.
        row(3, 61, 2.5, "5 ");
        row(3, 7, 1, "5 ");
        row(4, 61, 3.5, "5 blok");
        row(900, 61, 1000, "1 ");
        // Discount classes: only "a" to "g" count, a blocked one as well.
        row(1, 70, 1000.4, "a ");
        row(2, 70, 1000.2, "g blok");
        row(3, 70, 500, "h ");
        row(4, 70, 500, "");
    }
    void row(int employee, int module, double value, const char* note) {
        payroll.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", employee}, {"Modul", module},
                                                    {"Hodnota", value}, {"Poznamka", QString::fromUtf8(note)}});
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    SocialRates rates{6.5, 24.8};
};

} // namespace

TEST(InsuranceMonthTotals, SocialInsuranceRoundsEachRowAndCountsAPersonOnce) {
    InsurancePayList f;
    struct Case {
        int first, last;
        SocialInsuranceTotals expected;
    };
    // Bases 100 + 100 + 2 + 4 + 1000; premiums 7 + 7 + 1 + 1 + 65 row by row; the employer's
    // 24.8 % of the summed base: 299.088 up to 300, 51.088 up to 52.
    const Case cases[] = {{0, every_employee_to, {4, 1206, 300, 81}}, {1, 4, {3, 206, 52, 16}},
                          {5, 899, {0, 0, 0, 0}}, {900, 900, {1, 1000, 248, 65}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const SocialInsuranceTotals t = social_insurance_month_totals(f.payroll, 1, f.rates, c.first, c.last);
        EXPECT_EQ(t.insured, c.expected.insured);
        EXPECT_EQ(t.base, c.expected.base);
        EXPECT_EQ(t.employer_premium, c.expected.employer_premium);
        EXPECT_EQ(t.employee_premium, c.expected.employee_premium);
    }
    EXPECT_FALSE(taxed_on_own_record(f.payroll, 1, 2));
    EXPECT_TRUE(taxed_on_own_record(f.payroll, 1, 1));
}

TEST(InsuranceMonthTotals, DiscountsTakeTheirClassesAndWhatWasWithheld) {
    InsurancePayList f;
    // 1000.4 + 1000.2 to 2001, 5 % up to 101; "h" and an empty class are left out.
    const DiscountTotals employer = employer_discount_month_totals(f.payroll, 1);
    EXPECT_EQ(employer.rows, 2);
    EXPECT_EQ(employer.base, 2001);
    EXPECT_EQ(employer.discount, 101);
    const DiscountTotals none = employer_discount_month_totals(f.payroll, 1, 3, 4);
    EXPECT_EQ(none.rows, 0);
    EXPECT_EQ(none.base, 0);
    EXPECT_EQ(none.discount, 0);

    // Employee 3 owes 1 and had 1 withheld, employee 4 owes 1 and had nothing withheld.
    const DiscountTotals employee = employee_discount_month_totals(f.payroll, 1, f.rates);
    EXPECT_EQ(employee.rows, 2);
    EXPECT_EQ(employee.base, 6);
    EXPECT_EQ(employee.discount, 1);
    EXPECT_EQ(employee_discount_month_totals(f.payroll, 1, f.rates, 3, 3).discount, 0);
}

TEST(InsuranceMonthTotals, AMonthWithoutRowsIsZeroAndAMissingPayListIsAnError) {
    InsurancePayList f;
    f.payroll.createTable(month_table_layout(QStringLiteral("Listin"), 2));
    const SocialInsuranceTotals empty = social_insurance_month_totals(f.payroll, 2, f.rates);
    EXPECT_EQ(empty.insured + empty.base + empty.employer_premium + empty.employee_premium, 0);
    EXPECT_EQ(employer_discount_month_totals(f.payroll, 2).rows, 0);
    EXPECT_EQ(employee_discount_month_totals(f.payroll, 2, f.rates).discount, 0);
    EXPECT_ANY_THROW(social_insurance_month_totals(f.payroll, 3, f.rates));
}
