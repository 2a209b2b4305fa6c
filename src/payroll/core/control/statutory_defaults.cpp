#include "payroll/core/control/statutory_defaults.h"

#include <iterator>

namespace morvel::payroll {

namespace {

struct YearAmounts {
    int year;
    int minimum_wage;
    int taxpayer_credit;
    int maximum_bonus;
    int social_maximum_base;
    int withholding_earnings_limit;
};

// Minimum wage, basic taxpayer credit, maximum monthly bonus, maximum assessment base of social
// insurance and the withholding limit of small earnings (the small-scope employment limit) by year.
constexpr YearAmounts year_amounts[] = {
    {2019, 13350, 2070, 5025, 1569552, 3000},   {2020, 14600, 2070, 5025, 1672080, 3500},
    {2021, 15200, 2320, 999999, 1701168, 3500}, {2022, 16200, 2570, 999999, 1867728, 3500},
    {2023, 17300, 2570, 999999, 1935552, 4000}, {2024, 18900, 2570, 999999, 2110416, 4000},
    {2025, 20800, 2570, 999999, 2234736, 4500}, {2026, 22400, 2570, 999999, 2350416, 4500},
};

} // namespace

StatutoryDefaults statutory_defaults(int year) {
    const YearAmounts* amounts = &year_amounts[std::size(year_amounts) - 1];
    for (const YearAmounts& a : year_amounts)
        if (a.year == year) amounts = &a;
    return StatutoryDefaults{
        amounts->minimum_wage,
        amounts->taxpayer_credit,
        2070,
        210,
        420,
        1345,
        year < 2024 ? 335 : 0,
        amounts->maximum_bonus,
        amounts->social_maximum_base,
        68000,
        amounts->withholding_earnings_limit,
    };
}

bool has_statutory_defaults(int year) {
    for (const YearAmounts& a : year_amounts)
        if (a.year == year) return true;
    return false;
}

int newest_statutory_year() { return year_amounts[std::size(year_amounts) - 1].year; }

} // namespace morvel::payroll
