#include "payroll/core/annual_tax/annual_settlement.h"
#include "payroll/core/annual_tax/annual_tax_corrections.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/queries/employee_year.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "platform/store/field_def.h"
#include "shared/core/action_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <map>

using namespace morvel;
using namespace morvel::payroll;

namespace {

constexpr int employee = 7;
constexpr qint64 card = 3;

// A run of months with the same pay: the gross wage, the month's tax row (a negative one is a
// bonus paid), the child advantage and whether the taxpayer credit applied.
struct Months {
    int from;
    int to;
    int gross;
    int tax;
    int child = 0;
    bool credit = true;
};

// A payroll folder whose pay lists hold the employee's months as the net pay wrote them.
struct AnnualFolder {
    explicit AnnualFolder(const std::vector<Months>& runs = {}) {
        for (const Months& run : runs)
            for (int month = run.from; month <= run.to; ++month) {
                add(month, 2, run.gross);
                add(month, 9, run.tax, QStringLiteral("zálohová     30000     30000"));
                if (run.child) add(month, 65, run.child);
                if (run.credit) add(month, 66, 2570);
            }
    }
    void add(int month, int module, double value, const QString& note = {}, int column = 0, int who = employee) {
        if (!db.tableExists(pay_list_table(month))) db.createTable(month_table_layout("Listin", month));
        db.exec(QStringLiteral("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota, Poznamka)"
                               " VALUES (?, ?, ?, ?, ?, ?)").arg(pay_list_table(month)),
                {month, who, module, column, value, note});
    }
    AnnualSettlement settle(int year) { return settle_annual_tax(db, year, employee, card, monthly); }

    test::TempFolder temp;
    store::Database db{temp.path()};
    StatutoryParameters monthly;
};

} // namespace

// Settlements computed by hand from the law of the year: income, base rounded to hundreds, 15 %
// (23 % above 36 average wages), yearly credits, the child advantage as credit and bonus, and the
// monthly bonuses netted so the advantage never counts twice.
TEST(AnnualTax, HandComputedSettlements) {
    struct Case {
        const char* name;
        int year;
        std::vector<Months> runs;
        std::map<int, int> corrections;
        SpouseClaim spouse;
        int base, tax, credits, bonus, difference, tax_difference, bonus_difference, result;
    };
    const Case cases[] = {
        // 480 000 → 72 000 − 30 840; the advances of 3 430 a month were exact.
        {"full year, one employer", 2024, {{1, 12, 40000, 3430}}, {}, {}, 480000, 72000, 30840, 0, 0, 0, 0, 0},
        // Half a year: 36 000 − 30 840 = 5 160 against 20 580 withheld.
        {"part year", 2024, {{1, 6, 40000, 3430}}, {}, {}, 240000, 36000, 30840, 0, 15420, 0, 0, 0},
        // 360 000 − 5 000 of gifts; 53 250 − 30 840 = 22 410, child 15 204 as credit, 7 206 left
        // against 12 × 663 = 7 956.
        {"one child and gifts", 2025, {{1, 12, 30000, 663, 1267}}, {{slot::Gifts, 5000}}, {},
         355000, 53250, 30840, 0, 0, 750, 0, 750},
        // Bonuses of 837 in six months, advances of 3 663 in six: the year's tax part 5 022 is the
        // bonuses already paid, so nothing is paid twice.
        {"one child, bonus in half the year", 2024, {{1, 6, 20000, -837, 1267}, {7, 12, 50000, 3663, 1267}}, {}, {},
         420000, 63000, 30840, 0, 0, 5022, -5022, 0},
        // Children 1 267 + 1 860 + 2 × 2 320 (the third holds ZTP/P); gifts lower the tax, so
        // the yearly bonus 93 204 − 74 160 = 19 044 exceeds the 16 044 paid.
        {"three children, one disabled", 2026, {{1, 12, 60000, -1337, 7767}}, {{slot::Gifts, 20000}}, {},
         700000, 105000, 30840, 19044, 0, 0, 3000, 3000},
        // 36 000 − 30 840 − 24 840 is below zero: every advance comes back.
        {"spouse credit", 2025, {{1, 12, 20000, 430}}, {}, {60000, false, 12}, 240000, 36000, 55680, 0, 5160, 0, 0, 0},
        {"spouse earning above the limit", 2025, {{1, 12, 20000, 430}}, {}, {70000, false, 12},
         240000, 36000, 30840, 0, 0, 0, 0, 0},
        // From 2024 a twelfth of 24 840 for each month at whose start the spouse cared for a
        // child under 3: none, the child born 15. 5. 2021 (January to May), and doubled for ZTP/P.
        {"spouse without a child under 3", 2024, {{1, 12, 20000, 430}}, {}, {60000, false, 0},
         240000, 36000, 30840, 0, 0, 0, 0, 0},
        {"spouse with a child turning 3 in May", 2024, {{1, 12, 20000, 430}}, {},
         {60000, false, months_with_child_under_three(QDate(2021, 5, 15), 2024)}, 240000, 36000, 30840 + 10350, 0, 5160,
         0, 0, 0},
        {"ZTP/P spouse with that child", 2024, {{1, 12, 20000, 430}}, {},
         {60000, true, months_with_child_under_three(QDate(2021, 5, 15), 2024)}, 240000, 36000, 30840 + 20700, 0, 5160,
         0, 0, 0},
        // 306 600 → 45 990 − 30 840 = 15 150 against a child advantage of 15 204: the 54 Kč left
        // are below 100 Kč and no bonus is paid; the advances of 3 Kč a month come back.
        {"yearly bonus below 100 Kč", 2024, {{1, 12, 25550, 3, 1267}}, {}, {}, 306600, 45990, 30840, 0, 0, 36, 0, 36},
        // 15 % of 1 582 812 and 23 % of the rest: 287 375,04 rounded up.
        {"high earner", 2024, {{1, 12, 150000, 22000}}, {}, {}, 1800000, 287376, 30840, 0, 7464, 0, 0, 0},
        {"high earner 2026", 2026, {{1, 12, 150000, 22000}}, {}, {}, 1800000, 272976, 30840, 0, 21864, 0, 0, 0},
        // 100 000 is below six minimum wages (134 400): no yearly bonus, the 348 paid stay.
        {"bonus below the income condition", 2026, {{1, 4, 25000, -87, 1267}}, {}, {}, 100000, 15000, 30840, 0, 0, 0, 0, 0},
        // 140 000 reaches it: the five months' advantage 6 335 is all bonus, and the advances come
        // back.
        {"bonus above the income condition", 2026, {{1, 5, 28000, 363, 1267}}, {}, {}, 140000, 21000, 30840, 6335, 0,
         1815, 6335, 8150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnnualFolder f(c.runs);
        prepare_annual_corrections(f.db, c.year);
        for (const auto& [n, value] : c.corrections) store_annual_correction(f.db, c.year, card, n, value);
        store_spouse_claim(f.db, c.year, card, c.spouse);
        const AnnualTaxColumn t = f.settle(c.year).lines.total;
        EXPECT_EQ(t[slot::RoundedBase], c.base);
        EXPECT_EQ(t[slot::Tax], c.tax);
        EXPECT_EQ(t[slot::Credits], c.credits);
        EXPECT_EQ(t[slot::ChildBonus], c.bonus);
        EXPECT_EQ(t[slot::Difference], c.difference);
        EXPECT_EQ(t[slot::TaxDifference], c.tax_difference);
        EXPECT_EQ(t[slot::BonusDifference], c.bonus_difference);
        EXPECT_EQ(t[slot::Result], c.result);
        // Line 31 splits a result that is not zero into its tax and bonus parts.
        EXPECT_EQ(t[slot::ResultTaxPart], c.result ? c.tax_difference : 0);
        EXPECT_EQ(t[slot::ResultBonusPart], c.result ? c.bonus_difference : 0);
    }
}

TEST(AnnualTax, TaxRoundsTheBaseToHundredsAndTheBaseNeverGoesBelowZero) {
    AnnualTaxLines lines;
    const AnnualTaxAmounts law = annual_tax_amounts(2025);
    for (auto [income, base, tax] : {std::tuple{250049, 250000, 37500}, {99, 0, 0}, {-150, 0, 0}}) {
        AnnualTaxSums sums;
        sums.income = income;
        compute_found_lines(lines, sums, law);
        EXPECT_EQ(lines.found[slot::RoundedBase], base) << income;
        EXPECT_EQ(lines.found[slot::Tax], tax) << income;
    }
    // Corrections larger than the income: no base below 0, no tax.
    lines.correction[slot::Income] = -300;
    compute_total_lines(lines, law, {});
    EXPECT_EQ(lines.total[slot::RoundedBase], 0);
    EXPECT_EQ(lines.total[slot::TaxAfterCredits], 0);
    // Deductions larger than the base (one month's pay, a year's mortgage interest) take it to 0.
    lines.correction = {};
    AnnualTaxSums month;
    month.income = 36000;
    compute_found_lines(lines, month, law);
    lines.correction[slot::Interest] = 60000;
    compute_total_lines(lines, law, {});
    EXPECT_EQ(lines.total[slot::Deductions], 60000);
    EXPECT_EQ(lines.total[slot::RoundedBase], 0);
    EXPECT_EQ(lines.total[slot::Tax], 0);
}

// Each deduction within the limit of its year: union dues and exam fees end with 2023, pension
// savings and life insurance share one limit from 2024, gifts need 2 % of the base or 1 000 Kč.
TEST(AnnualTax, DeductionsFollowTheLawOfTheirYear) {
    struct Case {
        int year;
        int slot;
        int claimed;
        int allowed;
    };
    const Case cases[] = {
        {2023, slot::UnionFees, 5000, 3000},     {2024, slot::UnionFees, 2000, 0},
        {2023, slot::ExamFees, 12000, 10000},    {2024, slot::ExamFees, 5000, 0},
        {2023, slot::Pension, 30000, 24000},     {2024, slot::Pension, 30000, 30000},
        {2024, slot::Pension, 60000, 48000},     {2023, slot::LifeInsurance, 30000, 24000},
        {2025, slot::Gifts, 900, 0},             {2025, slot::Gifts, 1000, 1000},
        {2025, slot::Gifts, 200000, 72000},      {2026, slot::Interest, 400000, 150000},
        {2026, slot::Pension, -500, 0},
    };
    for (const Case& c : cases) {
        AnnualTaxLines lines;
        lines.found[slot::Income] = 240000;
        lines.correction[c.slot] = c.claimed;
        compute_total_lines(lines, annual_tax_amounts(c.year), {});
        EXPECT_EQ(lines.total[c.slot], c.allowed) << c.year << " slot " << c.slot << " " << c.claimed;
        EXPECT_EQ(lines.total[slot::Deductions], c.allowed);
    }
    // From 2024 pension and life insurance take 48 000 together.
    AnnualTaxLines both;
    both.found[slot::Income] = 240000;
    both.correction[slot::Pension] = 30000;
    both.correction[slot::LifeInsurance] = 30000;
    compute_total_lines(both, annual_tax_amounts(2024), {});
    EXPECT_EQ(both.total[slot::LifeInsurance], 18000);
}

// Housing-loan interest: 150 000 Kč a year for all loans, 300 000 Kč for a housing need acquired
// before 2021, a twelfth of the limit for each month of paying.
TEST(AnnualTax, HousingInterestIsCappedByTheNeedsDateAndTheMonthsOfPaying) {
    struct Case {
        int months;
        bool before_2021;
        int allowed;
    };
    for (const Case& c : {Case{12, false, 150000}, {6, false, 75000}, {6, true, 150000}, {12, true, 200000},
                          {0, false, 0}}) {
        AnnualTaxLines lines;
        lines.found[slot::Income] = 600000;
        lines.correction[slot::Interest] = 200000;
        compute_total_lines(lines, annual_tax_amounts(2025), {}, {c.months, c.before_2021});
        EXPECT_EQ(lines.total[slot::Interest], c.allowed) << c.months << " months, before 2021: " << c.before_2021;
    }
    // The claim is kept with the card's corrections; a row without it means a whole year.
    AnnualFolder f({{1, 12, 50000, 5000}});
    prepare_annual_corrections(f.db, 2025);
    store_annual_correction(f.db, 2025, card, slot::Interest, 200000);
    EXPECT_EQ(f.settle(2025).lines.total[slot::Interest], 150000);
    store_interest_claim(f.db, 2025, card, {6, false});
    EXPECT_EQ(f.settle(2025).lines.total[slot::Interest], 75000);
    store_interest_claim(f.db, 2025, card, {6, true});
    EXPECT_EQ(f.settle(2025).lines.total[slot::Interest], 150000);
}

TEST(AnnualTax, MonthsWithAChildUnderThree) {
    EXPECT_EQ(months_with_child_under_three(QDate(2021, 5, 15), 2024), 5);
    EXPECT_EQ(months_with_child_under_three(QDate(2021, 5, 1), 2024), 4) << "3 on 1 May: not under 3 at its start";
    EXPECT_EQ(months_with_child_under_three(QDate(2024, 3, 10), 2024), 9) << "April to December";
    EXPECT_EQ(months_with_child_under_three(QDate(2020, 1, 1), 2024), 0);
    EXPECT_EQ(months_with_child_under_three({}, 2024), 0);
}

// Invalidity rows counted by their monthly amount (full invalidity with ZTP/P as both), credits
// capped at their yearly amounts, the abolished ones at nothing.
TEST(AnnualTax, CreditsStayWithinTheirYearlyAmounts) {
    AnnualFolder f({{1, 12, 30000, 0}});
    for (int month = 1; month <= 5; ++month) f.add(month, 67, 210);
    for (int month = 1; month <= 12; ++month) f.add(month, 67, 420 + 1345);
    AnnualSettlement s = f.settle(2024);
    EXPECT_EQ(s.lines.found[slot::PartialInvalidity], 1050);
    EXPECT_EQ(s.lines.found[slot::FullInvalidity], 5040);
    EXPECT_EQ(s.lines.found[slot::Ztpp], 16140);
    s.lines.correction[slot::PartialInvalidity] = 5000;
    s.lines.correction[slot::TaxpayerCredit] = 1000;
    s.lines.correction[slot::Student] = 4020;         // abolished from 2024
    s.lines.correction[slot::PlacementCredit] = 17300;
    recompute_annual_totals(s);
    EXPECT_EQ(s.lines.total[slot::PartialInvalidity], 2520);
    EXPECT_EQ(s.lines.total[slot::TaxpayerCredit], 30840);
    EXPECT_EQ(s.lines.total[slot::Student], 0);
    EXPECT_EQ(s.lines.total[slot::PlacementCredit], 0);
    s.law = annual_tax_amounts(2023);
    recompute_annual_totals(s);
    EXPECT_EQ(s.lines.total[slot::Student], 4020);
    EXPECT_EQ(s.lines.total[slot::PlacementCredit], 17300);
}

// A month taxed by the withholding rate is settled by that tax: neither its income nor its tax
// enters the year. Twelve months are read, more than a statement may attach.
TEST(AnnualTax, WithholdingMonthsStayOutOfTheYear) {
    AnnualFolder f({{1, 12, 20000, 430}});
    f.add(3, 2, 3000);
    f.add(3, 9, 450, QStringLiteral("srážková      3000      3000"));
    f.add(4, 2, 99999, {}, 0, employee + 1);  // another employee's row
    const AnnualSettlement s = f.settle(2025);
    EXPECT_EQ(s.sums.withholding_months, QList<int>{3});
    EXPECT_EQ(s.lines.found[slot::Income], 11 * 20000);
    EXPECT_EQ(s.lines.found[slot::Advances], 11 * 430);
    EXPECT_EQ(read_employee_year(f.db, employee).months.size(), 12);
}

TEST(AnnualTax, AYearWithoutTheLawsFiguresIsRefused) {
    AnnualFolder f({{1, 12, 20000, 430}});
    for (int year : {2020, 2027}) {
        try {
            f.settle(year);
            ADD_FAILURE() << year;
        } catch (const ActionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Chybí zákonné hodnoty pro rok %1.").arg(year));
        }
    }
}

TEST(AnnualTax, AYearWithoutPayListsGivesZerosNotAnotherEmployeesFigures) {
    AnnualFolder f;
    const AnnualSettlement s = f.settle(2025);
    EXPECT_FALSE(s.has_pay_lists);
    EXPECT_EQ(s.lines.found, AnnualTaxColumn{});
    EXPECT_EQ(s.lines.total, AnnualTaxColumn{});
}

// An older table of 32 corrections keeps them and gains the rest; a card seen for the first time
// gets its row; the first row of a card is the one that counts.
TEST(AnnualTax, CorrectionsTableGrowsAndKeepsWhatItHolds) {
    AnnualFolder f;
    store::TableBuilder old("Rocni2025");
    old.integer("pocitadlo_fk");
    for (int n = 1; n <= 32; ++n) old.integer(QStringLiteral("korekce_%1").arg(n));
    f.db.createTable(old);
    f.db.insert("Rocni2025", {{"pocitadlo_fk", card}, {"korekce_4", 1500}});
    f.db.insert("Rocni2025", {{"pocitadlo_fk", card}, {"korekce_4", 9999}});

    prepare_annual_corrections(f.db, 2025);
    prepare_annual_corrections(f.db, 2025);
    EXPECT_NE(f.db.fieldInfo("Rocni2025", "korekce_33").type, store::FieldType::None);
    EXPECT_EQ(load_annual_corrections(f.db, 2025, card).values[4], 1500);

    store_annual_correction(f.db, 2025, card, 33, 700);
    store_spouse_claim(f.db, 2025, card, {50000, true, 7});
    const AnnualCorrections back = load_annual_corrections(f.db, 2025, card);
    EXPECT_EQ(back.values[33], 700);
    EXPECT_EQ(back.spouse.income, 50000);
    EXPECT_TRUE(back.spouse.ztpp);
    EXPECT_EQ(back.spouse.months, 7);
    EXPECT_EQ(back.interest.months, 12) << "no months stored: a whole year";

    EXPECT_EQ(load_annual_corrections(f.db, 2025, card + 1).values, AnnualTaxColumn{});
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Rocni2025 WHERE pocitadlo_fk = ?", {card + 1}).toInt(), 1);
}
