#include "payroll/core/statutory/child_tax_credit.h"

#include "payroll/core/statutory/missing_statutory_values.h"

#include <cmath>

namespace morvel::payroll {

namespace {

struct ChildCredits {
    int first_year;
    int last_year;
    int first_month;
    int last_month;
    int amounts[3];
};

constexpr ChildCredits child_credits[] = {
    {2000, 2014, 1, 12, {1117, 1117, 1117}}, {2015, 2015, 1, 12, {1117, 1317, 1417}},
    {2016, 2016, 1, 4, {1117, 1317, 1417}},  {2016, 2016, 5, 12, {1117, 1417, 1717}},
    {2017, 2017, 1, 6, {1117, 1417, 1717}},  {2017, 2017, 7, 12, {1117, 1617, 2017}},
    {2018, 2021, 1, 12, {1267, 1617, 2017}}, {2022, 2030, 1, 12, {1267, 1860, 2320}},
};

struct SolidarityThreshold {
    int year;
    int threshold;
};

constexpr SolidarityThreshold solidarity_thresholds[] = {
    {2013, 103536}, {2014, 103768}, {2015, 106444}, {2016, 108024},
    {2017, 112928}, {2018, 119916}, {2019, 130796}, {2020, 139340},
};

constexpr int no_solidarity_threshold = 9999999;

} // namespace

bool has_child_tax_credit(int year) {
    return year >= child_credits[0].first_year && year <= child_credits[std::size(child_credits) - 1].last_year;
}

int child_tax_credit_for_month(int order, int month, int year) {
    const int column = order == 1 ? 0 : order == 2 ? 1 : 2;
    for (const ChildCredits& c : child_credits)
        if (year >= c.first_year && year <= c.last_year && month >= c.first_month && month <= c.last_month)
            return c.amounts[column];
    throw missing_statutory_values(year);
}

int solidarity_excess(int year, int income) {
    int threshold = no_solidarity_threshold;
    for (const SolidarityThreshold& t : solidarity_thresholds)
        if (t.year == year) threshold = t.threshold;
    return std::max(0, income - threshold);
}

int solidarity_tax_increase(int year, int income) {
    return static_cast<int>(std::nearbyint(solidarity_excess(year, income) * 0.07 + 0.49999));
}

} // namespace morvel::payroll
