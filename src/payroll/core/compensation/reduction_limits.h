#pragma once

namespace morvel::payroll {

// Up to whole hallers, with a tolerance of a ten-thousandth of a haller for arithmetic noise.
double round_up_to_hellers(double v);

// The three reduction limits of the average hourly earnings of a year, L1 < L2 < L3.
struct ReductionLimits {
    double first, second, third;
};
// The limits of the year of the absence's first day; the years up to 2013 share one set. A year
// the table does not know yet refuses (missing_statutory_values) rather than pay nothing.
ReductionLimits reduction_limits(int year);
bool reduction_limits_known(int year);

// The reduced average: 90 % up to L1, 60 % from L1 to L2, 30 % from L2 to L3, nothing above.
double reduced_average(double average, int year);

} // namespace morvel::payroll
