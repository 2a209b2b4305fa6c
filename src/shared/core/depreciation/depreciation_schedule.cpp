#include "shared/core/depreciation/depreciation_schedule.h"

#include <algorithm>
#include <cmath>

namespace morvel {

double round_up_to_crowns(double x) {
    return std::trunc(x + 0.999);
}

std::array<double, 12> spread_annual_amount(double annual, double monthly, int first_month, int last_month) {
    std::array<double, 12> months{};
    first_month = std::max(first_month, 1);
    last_month = std::min(last_month, 12);
    if (first_month > last_month || annual < 0.001) return months;
    double sum = 0;
    for (int month = first_month; month <= last_month; ++month) {
        const double amount = std::clamp(annual - sum, 0.0, std::max(monthly, 0.0));
        months[month - 1] = amount;
        sum += amount;
    }
    months[last_month - 1] += annual - sum;
    return months;
}

DepreciationSchedule straight_line_schedule(const ScheduleBasis& basis) {
    DepreciationSchedule schedule;
    const double remaining = basis.value - basis.accumulated - basis.residual;
    const int month_count = std::max(0, std::min(basis.last_month, 12) - std::max(basis.first_month, 1) + 1);
    // A negative percent cannot be typed; it depreciates nothing rather than appreciating.
    if (std::fabs(basis.value) < 0.001 || remaining < 0.001 || basis.annual_percent <= 0.001 || month_count == 0)
        return schedule;
    double annual = round_up_to_crowns((basis.value - basis.residual) / 100 * basis.annual_percent);
    if (month_count != 12) annual = round_up_to_crowns(annual / 12 * month_count);
    // The monthly amount comes from the year before the cap, so a nearly written-off item ends early.
    const double monthly = std::max(1.0, round_up_to_crowns(annual / month_count));
    schedule.annual = std::min(annual, remaining);
    schedule.months = spread_annual_amount(schedule.annual, monthly, basis.first_month, basis.last_month);
    return schedule;
}

} // namespace morvel
