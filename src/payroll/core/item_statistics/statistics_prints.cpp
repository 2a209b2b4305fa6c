#include "payroll/core/item_statistics/statistics_prints.h"

#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

bool near_zero(double x) { return std::fabs(x) <= 0.001; }

QString statistics_amount(double x) { return near_zero(x) ? QStringLiteral("...  ") : format_grouped(x); }

QString statistics_count(int n) { return n == 0 ? QStringLiteral("..") : QString::number(n); }

QString statistics_mean(double x) { return x == 0 ? QStringLiteral("..") : format_grouped(x); }

} // namespace morvel::payroll
