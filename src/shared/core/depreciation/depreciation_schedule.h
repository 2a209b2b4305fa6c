#pragma once
#include <array>

namespace morvel {

// Depreciation amounts are whole crowns rounded up, but a fraction below 0.001 is arithmetic
// noise and is dropped: 2000.0005 gives 2000, 2000.01 gives 2001.
double round_up_to_crowns(double x);

// One year of straight-line accounting depreciation, January first.
struct DepreciationSchedule {
    double annual = 0;  // what the months add up to
    std::array<double, 12> months{};
};

// What the year's schedule is computed from. The months first..last share the annual amount; a
// range shorter than twelve months shortens the annual amount to its share of the year.
struct ScheduleBasis {
    double value = 0;        // at 1 January, or at entry for an item that entered this year
    double accumulated = 0;  // depreciation accumulated by the same date
    double residual = 0;     // never depreciated
    double annual_percent = 0;
    int first_month = 1;
    int last_month = 12;
};

DepreciationSchedule straight_line_schedule(const ScheduleBasis& basis);

// Spreads an annual amount over the months first..last at `monthly` a month. Once the months
// reach the annual amount the month that gets there takes only what remains and later months get
// nothing, so no month is negative however small the year; a year the monthly amount does not
// cover leaves its rest in the last month. The months always add up to the annual amount.
std::array<double, 12> spread_annual_amount(double annual, double monthly, int first_month, int last_month);

} // namespace morvel
