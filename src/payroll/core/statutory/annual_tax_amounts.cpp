#include "payroll/core/statutory/annual_tax_amounts.h"

#include "payroll/core/control/statutory_defaults.h"
#include "payroll/core/statutory/payroll_year_amounts.h"

#include <QtGlobal>
#include <algorithm>

namespace morvel::payroll {

AnnualTaxAmounts annual_tax_amounts(int year) {
    // The monthly limit is a twelfth of the yearly one (36 or 48 average wages); an unknown year
    // throws here.
    const PayrollYearAmounts month = payroll_year_amounts(year);
    const StatutoryDefaults monthly = statutory_defaults(year);
    const bool before_2024 = year < 2024;

    AnnualTaxAmounts a;
    a.year = year;
    a.higher_rate_limit = 12 * month.higher_rate_limit;
    a.minimum_wage = monthly.minimum_wage;
    a.taxpayer_credit = 12 * monthly.taxpayer_credit;
    a.spouse_credit = 12 * monthly.spouse_credit;
    a.spouse_income_limit = monthly.spouse_income_limit;
    a.partial_invalidity_credit = 12 * monthly.partial_invalidity_credit;
    a.full_invalidity_credit = 12 * monthly.full_invalidity_credit;
    a.ztpp_credit = 12 * monthly.ztpp_credit;
    a.student_credit = 12 * monthly.student_credit;
    a.placement_credit = before_2024;
    a.gift_percent = 30;
    a.interest_limit = 150000;
    a.interest_limit_before_2021 = 300000;
    a.pension_limit = before_2024 ? 24000 : 0;
    a.life_insurance_limit = before_2024 ? 24000 : 0;
    a.retirement_limit = before_2024 ? 0 : 48000;
    a.union_fees = before_2024;
    a.exam_fees = before_2024;
    return a;
}

int annual_income_tax(int base, int higher_rate_limit) {
    if (base <= 0) return 0;
    // In hundredths of a crown, so the rounding up is exact.
    const qint64 lower = std::min<qint64>(base, higher_rate_limit);
    const qint64 upper = std::max<qint64>(0, static_cast<qint64>(base) - higher_rate_limit);
    const qint64 hallers = 15 * lower + 23 * upper;
    return static_cast<int>((hallers + 99) / 100);
}

} // namespace morvel::payroll
