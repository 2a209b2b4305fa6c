#pragma once
// Free of Qt and of SQLite's API: the loadable extension builds on it too.
#include <cstdint>

namespace morvel::store {

// SQLite's comparison of a whole number with a real one: exact, without a rounding of either.
inline int compare_whole_real(std::int64_t i, double r) {
    if (r < -9223372036854775808.0) return 1;
    if (r >= 9223372036854775808.0) return -1;
    const auto y = static_cast<std::int64_t>(r);
    if (i != y) return i < y ? -1 : 1;
    const auto s = static_cast<double>(i);
    return s < r ? -1 : s > r ? 1 : 0;
}

} // namespace morvel::store
