#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/statutory/annual_tax_amounts.h"

#include <QDate>
#include <QList>

#include <array>
#include <vector>

namespace morvel::payroll {

struct StatutoryParameters;

// The 33 slots of the employer's annual computation of tax and child tax advantage, each in three
// columns of whole crowns: found from the pay lists, the clerk's correction, and the total. Slot n
// is index n; index 0 is unused. The printed line numbers differ from the slots (slot 30 prints as
// line 9, slot 33 as 18a).
constexpr int annual_tax_slots = 33;
using AnnualTaxColumn = std::array<int, annual_tax_slots + 1>;
struct AnnualTaxLines {
    AnnualTaxColumn found{};
    AnnualTaxColumn correction{};
    AnnualTaxColumn total{};
};

// Slots whose meaning the computation relies on.
namespace slot {
enum : int {
    Income = 1, BaseTotal = 3, Gifts = 4, Interest = 5, Pension = 6, LifeInsurance = 7, UnionFees = 8,
    Deductions = 9, RoundedBase = 10, Tax = 11, TaxpayerCredit = 12, SpouseCredit = 13,
    PartialInvalidity = 14, FullInvalidity = 15, Ztpp = 16, Student = 17, Credits = 18, TaxAfterCredits = 19,
    Advances = 20, Difference = 21, ChildAdvantage = 22, ChildCredit = 23, ChildBonus = 24, TaxToSettle = 25,
    TaxDifference = 26, BonusesPaid = 27, BonusDifference = 28, Result = 29, ExamFees = 30, ResultTaxPart = 31,
    ResultBonusPart = 32, PlacementCredit = 33,
};
}

// What a year's pay lists say of one employee's tax, whole crowns. Months taxed by the withholding
// rate are settled by that tax and stay out.
struct AnnualTaxSums {
    int income = 0;          // gross wages, wages in kind and taxable wage compensations
    int advances = 0;        // advance tax withheld
    int bonuses_paid = 0;    // monthly tax bonuses paid, as a positive amount
    int child_advantage = 0;
    int taxpayer_credit = 0;
    int partial_invalidity = 0;
    int full_invalidity = 0;
    int ztpp = 0;
    int student = 0;
    QList<int> withholding_months;
};

// The spouse for whom the clerk claims the credit: a twelfth of it for each month at whose start
// the spouse lived with the taxpayer (from 2024 also caring for a child under 3 there).
struct SpouseClaim {
    int income = 0;     // the spouse's own income of the year
    bool ztpp = false;  // the spouse holds the ZTP/P card
    int months = 0;
};

// The months of the year at whose start a child born on `birth` was under 3 (0 for no date).
int months_with_child_under_three(QDate birth, int year);

// The interest paid on loans for housing: the yearly limit falls by a twelfth for each month
// without paying; a housing need acquired before 2021 keeps the higher limit.
struct HousingInterestClaim {
    int months = 12;
    bool need_before_2021 = false;
};
int housing_interest_limit(const AnnualTaxAmounts& law, const HousingInterestClaim& claim);
int spouse_credit_due(const AnnualTaxAmounts& law, const SpouseClaim& spouse);

// A month is taxed by the withholding rate when its tax row says so.
bool is_withholding_tax_row(const PayListRow& row);

// Sums the employee's rows of the year (any order); `monthly` tells which invalidity credit a
// monthly amount is (the amount of full invalidity with ZTP/P counts as both).
AnnualTaxSums annual_tax_sums(const std::vector<PayListRow>& rows, const StatutoryParameters& monthly);

// The found column from the sums.
void compute_found_lines(AnnualTaxLines& lines, const AnnualTaxSums& sums, const AnnualTaxAmounts& law);
// The total column from the found and correction columns: deductions within their yearly limits,
// the tax by both rates, credits within their yearly amounts, the child bonus only under the
// income condition, and the settlement as its tax part plus its bonus part.
void compute_total_lines(AnnualTaxLines& lines, const AnnualTaxAmounts& law, const SpouseClaim& spouse,
                         const HousingInterestClaim& interest = {});

// x cut to whole hundreds toward zero.
int whole_hundreds(int x);

} // namespace morvel::payroll
