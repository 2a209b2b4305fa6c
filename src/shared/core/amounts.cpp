#include "shared/core/amounts.h"

#include "shared/core/action_error.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel {

double round_to(int decimals, bool truncate, double x) {
    return round_decimal(x, decimals,
                         truncate ? DecimalRounding::TowardZero : DecimalRounding::HalfAwayFromZero);
}

namespace {

// Rounds a non-negative amount to steps of 1/per_unit (2 for halves, 10 for tenths).
double round_in_steps(double x, int per_unit, DecimalRounding rule) {
    if (per_unit == 10) return round_decimal(x, 1, rule);
    return round_decimal(x * per_unit, 0, rule) / per_unit;
}

double round_magnitude(int mode, double x) {
    switch (mode) {
    case 0:
        return x;
    case 1:
        return round_in_steps(x, 1, DecimalRounding::HalfAwayFromZero);
    case 2:
        return round_in_steps(x, 1, DecimalRounding::AwayFromZero);
    case 3:
        return round_in_steps(x, 1, DecimalRounding::TowardZero);
    case 4:
        return round_in_steps(x, 2, DecimalRounding::HalfAwayFromZero);
    case 5:
        return round_in_steps(x, 2, DecimalRounding::AwayFromZero);
    case 6:
        return round_in_steps(x, 2, DecimalRounding::TowardZero);
    case 7:
        return round_in_steps(x, 10, DecimalRounding::HalfAwayFromZero);
    case 8:
        return round_in_steps(x, 10, DecimalRounding::AwayFromZero);
    case 9:
        return round_in_steps(x, 10, DecimalRounding::TowardZero);
    default:
        return 0;
    }
}

} // namespace

double round_by_mode(int mode, double x) {
    const double magnitude = round_magnitude(mode, std::fabs(x));
    return x < 0 ? -magnitude : magnitude;
}

QString round2_to_text(double x) {
    return shortest_decimal_text(round_decimal(x, 2, DecimalRounding::HalfEven))
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

bool AmountSum::counts_in_millionths(double amount) {
    constexpr double kLargest = 9e12;  // millionths still fit a 64-bit integer
    return std::isfinite(amount) && std::fabs(amount) < kLargest;
}

AmountSum& AmountSum::add(double amount) {
    if (counts_in_millionths(amount))
        millionths_ += std::llround(amount * 1e6);
    else
        outside_ += amount;
    return *this;
}

AmountSum& AmountSum::add(const AmountSum& other) {
    millionths_ += other.millionths_;
    outside_ += other.outside_;
    return *this;
}

double AmountSum::value() const {
    return static_cast<double>(millionths_) / 1e6 + outside_;
}

double sum_amounts(std::initializer_list<double> amounts) {
    AmountSum sum;
    for (double amount : amounts) sum.add(amount);
    return sum.value();
}

int compare_amounts(double first, double second) {
    if (std::fabs(first - second) < 0.001) return 0;
    return first > second ? 1 : 2;
}

int percent_of(double base, double part) {
    if (base == 0)
        throw ActionError(QStringLiteral("Dělení nulou: procento z nulového základu nelze spočítat."));
    return static_cast<int>(round_decimal(part * 100 / base, 0, DecimalRounding::HalfEven));
}

} // namespace morvel
