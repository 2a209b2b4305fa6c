#pragma once
#include <QString>

#include <initializer_list>

namespace morvel {

// x rounded to n decimals, halves away from zero, or cut toward zero when truncate is set;
// a negative n rounds to tens (-1), hundreds (-2), ...
double round_to(int decimals, bool truncate, double x);

// Statutory rounding by mode: 0 none, 1 whole units halves up, 2 up to whole units, 3 down to
// whole units, 4 nearest half, 5 up to a half, 6 down to a half, 7 tenths halves up, 8 up to
// tenths, 9 down to tenths; any other mode gives 0. A negative amount is rounded by its
// magnitude and keeps its sign.
double round_by_mode(int mode, double x);

// x to two decimals, exact ties to the even neighbour, as the shortest text with the decimal comma.
QString round2_to_text(double x);

// A sum of amounts kept in millionths, so that adding many amounts gathers no binary noise:
// the sum of 0.10 seven times is 0.70 exactly as its double. A part smaller than a millionth
// is not counted (amounts have two decimals, rates six).
class AmountSum {
public:
    AmountSum& add(double amount);
    // Adds what another sum holds: the same as adding its amounts one by one.
    AmountSum& add(const AmountSum& other);
    double value() const;
    // Added in millionths: then any order of adding gives the same sum to the last bit.
    static bool counts_in_millionths(double amount);

private:
    __int128 millionths_ = 0;
    double outside_ = 0;  // parts beyond nine billion or not finite: no real amount
};

double sum_amounts(std::initializer_list<double> amounts);

// 0 when the amounts differ by less than 0.001, 1 when the first is the greater, 2 when smaller.
int compare_amounts(double first, double second);

// part * 100 / base to the nearest whole number (ties to even); a zero base throws ActionError.
int percent_of(double base, double part);

} // namespace morvel
