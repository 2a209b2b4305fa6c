#pragma once
#include <QString>

namespace morvel {

// How the digits dropped by a rounding decide the last kept digit.
enum class DecimalRounding {
    HalfAwayFromZero, // 2.675 -> 2.68, -2.5 -> -3
    HalfEven,         // 2.665 -> 2.66, 2.675 -> 2.68
    TowardZero,       // cut: 2.349 -> 2.34
    AwayFromZero,     // any dropped digit rounds up in magnitude: 1234.01 -> 1235
};

// Amounts are doubles, but users see decimals: 2.675 is stored as 2.67499999... Every rounding
// of the suite therefore works on the decimal text of the value to 15 significant digits, and a
// rounding to fewer than six decimals first takes a value lying within a hair (a millionth of a
// millionth of it, at least 1e-9) of a six-decimal number as that number, so that arithmetic
// noise (-8956.599999999991 for -8956.60) never moves a cut or a rounding up by a haller.

// x in fixed-point notation with exactly `decimals` decimals ("." as the point, "-" in front of a
// negative result; never "-0.00").
QString fixed_decimal_text(double x, int decimals, DecimalRounding rule = DecimalRounding::HalfAwayFromZero);

// x rounded to `decimals` decimals; the nearest double to the rounded decimal value.
double round_decimal(double x, int decimals, DecimalRounding rule = DecimalRounding::HalfAwayFromZero);

// The shortest text of x with up to 15 significant digits, "." as the point, no exponent for
// ordinary amounts (1.5, 1234567.891, 0.0001).
QString shortest_decimal_text(double x);

} // namespace morvel
