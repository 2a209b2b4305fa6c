#pragma once
#include <QString>

namespace morvel::payroll {

// An amount the reports take for zero: within 0.001 of it.
bool near_zero(double x);

// The amount cells of the item statistics' prints: "1 234,50", or the zero mark for an amount
// within 0.001 of zero.
QString statistics_amount(double x);
// A count: ".." for 0, else the number.
QString statistics_count(int n);
// A mean to hundredths: ".." for exactly 0, else "0,91".
QString statistics_mean(double x);

} // namespace morvel::payroll
