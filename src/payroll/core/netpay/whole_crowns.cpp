/*
 * Rounds amounts to whole crowns in four ways, each a fixed mode of round_decimal.
 */
#include "payroll/core/netpay/whole_crowns.h"

#include "shared/core/decimal_rounding.h"

namespace morvel::payroll {

// Up means away from zero only for positive values: 12.1 gives 13, -12.1 gives -12.
double crowns_up(double x) {
    return round_decimal(x, 0, x >= 0 ? DecimalRounding::AwayFromZero : DecimalRounding::TowardZero);
}

double crowns_cut(double x) { return round_decimal(x, 0, DecimalRounding::TowardZero); }

double crowns_half_even(double x) { return round_decimal(x, 0, DecimalRounding::HalfEven); }

double crowns_half_away(double x) { return round_decimal(x, 0, DecimalRounding::HalfAwayFromZero); }

} // namespace morvel::payroll
