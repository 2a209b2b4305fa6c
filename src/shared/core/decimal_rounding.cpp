#include "shared/core/decimal_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace morvel {
namespace {

// |x| as 15 significant digits d1 d2 ... d15 with the decimal point after `point` digits
// (point may be 0 or negative for values below 0.1).
struct Digits {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// Sums and products of binary doubles carry noise in their last digits: -8956.60 arrives as
// -8956.599999999991, and a cut to hallers would give -8956.59. A value within such a hair of a
// number of six decimals is taken as that number; a real sub-haller part (2130.00355) is far
// larger than the hair and keeps its rounding.
constexpr int kNoiseDecimals = 6;

double without_noise(double x) {
    const double snapped = std::round(x * 1e6) / 1e6;
    const double hair = std::max(1e-9, std::fabs(x) * 1e-11);
    return std::fabs(x - snapped) <= hair ? snapped : x;
}

Digits decompose(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    Digits d;
    d.negative = std::signbit(x);
    d.digits.push_back(buf[0]);
    const char* p = buf + 2;
    while (*p != 'e')
        d.digits.push_back(*p++);
    d.point = std::atoi(p + 1) + 1;
    return d;
}

bool any_nonzero(const std::string& s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] != '0') return true;
    return false;
}

// The digits of round(|x| * 10^decimals) as an unsigned decimal string.
std::string scaled_digits(const Digits& d, int decimals, DecimalRounding rule) {
    int keep = d.point + decimals;
    std::string all = d.digits;
    if (keep < 0) { // the whole value lies below the last kept place: keep nothing
        all.insert(0, static_cast<std::size_t>(-keep), '0');
        keep = 0;
    }
    if (all.size() < static_cast<std::size_t>(keep))
        all.append(static_cast<std::size_t>(keep) - all.size(), '0');
    std::string kept = all.substr(0, static_cast<std::size_t>(keep));
    const std::string dropped = all.substr(static_cast<std::size_t>(keep));

    bool up = false;
    if (!dropped.empty()) {
        const char f = dropped[0];
        switch (rule) {
        case DecimalRounding::HalfAwayFromZero:
            up = f >= '5';
            break;
        case DecimalRounding::HalfEven: {
            const bool last_odd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
            up = f > '5' || (f == '5' && (any_nonzero(dropped, 1) || last_odd));
            break;
        }
        case DecimalRounding::TowardZero:
            break;
        case DecimalRounding::AwayFromZero:
            up = any_nonzero(dropped, 0);
            break;
        }
    }
    if (kept.empty()) kept.push_back('0');
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(0, 1, '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    const std::size_t nz = kept.find_first_not_of('0');
    return nz == std::string::npos ? std::string("0") : kept.substr(nz);
}

// The digits a rounding to `decimals` places works on.
Digits rounding_digits(double x, int decimals) {
    return decompose(decimals < kNoiseDecimals ? without_noise(x) : x);
}

} // namespace

QString fixed_decimal_text(double x, int decimals, DecimalRounding rule) {
    if (!std::isfinite(x)) return QString::number(x);
    if (decimals < 0) decimals = 0;
    const Digits d = rounding_digits(x, decimals);
    std::string s = scaled_digits(d, decimals, rule);
    const bool negative = d.negative && s != "0";
    if (s.size() < static_cast<std::size_t>(decimals) + 1) s.insert(0, decimals + 1 - s.size(), '0');
    if (decimals > 0) s.insert(s.size() - static_cast<std::size_t>(decimals), 1, '.');
    if (negative) s.insert(0, 1, '-');
    return QString::fromLatin1(s.c_str());
}

double round_decimal(double x, int decimals, DecimalRounding rule) {
    if (!std::isfinite(x)) return x;
    const Digits d = rounding_digits(x, decimals);
    const std::string s = scaled_digits(d, decimals, rule);
    const double magnitude = std::strtod((s + "e" + std::to_string(-decimals)).c_str(), nullptr);
    return d.negative && magnitude != 0 ? -magnitude : magnitude;
}

QString shortest_decimal_text(double x) {
    if (!std::isfinite(x)) return QString::number(x);
    Digits d = decompose(x);
    const std::size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) return QStringLiteral("0");
    d.digits.resize(last + 1);
    if (d.point > 15 || d.point < -5) return QString::number(x, 'g', 15);
    std::string s;
    const int n = static_cast<int>(d.digits.size());
    if (d.point <= 0) {
        s = "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    } else if (d.point >= n) {
        s = d.digits + std::string(static_cast<std::size_t>(d.point - n), '0');
    } else {
        s = d.digits.substr(0, static_cast<std::size_t>(d.point)) + "." +
            d.digits.substr(static_cast<std::size_t>(d.point));
    }
    if (d.negative) s.insert(0, 1, '-');
    return QString::fromLatin1(s.c_str());
}

} // namespace morvel
