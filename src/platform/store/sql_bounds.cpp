// Built into the store and into the loadable extension, as sql_functions.cpp.
#include "platform/store/sql_bounds.h"
#include "platform/store/sql_number_compare.h"
#include "platform/store/sqlite_api.h"

#include <cmath>
#include <optional>

namespace morvel::store {

namespace {

struct Number {
    bool whole;
    sqlite3_int64 i;
    double r;

    double real() const { return whole ? static_cast<double>(i) : r; }
};

// A number, or false for a text or blob (and for NULL unless it counts as 0).
bool read_number(sqlite3_value* v, Number& n, bool nullIsZero) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: n = {true, sqlite3_value_int64(v), 0}; return true;
    case SQLITE_FLOAT: n = {false, 0, sqlite3_value_double(v)}; return true;
    case SQLITE_NULL: n = {true, 0, 0}; return nullIsZero;
    default: return false;
    }
}

int compare(const Number& a, const Number& b) {
    if (a.whole && b.whole) return a.i < b.i ? -1 : a.i > b.i;
    if (!a.whole && !b.whole) return a.r < b.r ? -1 : a.r > b.r;
    return a.whole ? compare_whole_real(a.i, b.r) : -compare_whole_real(b.i, a.r);
}

// abs(a - b) as SQLite computes it: whole numbers stay whole unless they overflow; nothing where
// SQLite gives NULL (NaN) or stops with an error (abs of the smallest whole number).
std::optional<Number> distance(const Number& a, const Number& b) {
    sqlite3_int64 d = 0;
    if (a.whole && b.whole && !__builtin_sub_overflow(a.i, b.i, &d)) {
        if (d == static_cast<sqlite3_int64>(0x8000000000000000ULL)) return std::nullopt;
        return Number{true, d < 0 ? -d : d, 0};
    }
    double r = a.real() - b.real();
    if (std::isnan(r)) return std::nullopt;
    if (r < 0) r = -r;
    return Number{false, 0, r};
}

enum class Outcome { Holds, Fails, ForSqlite };

Outcome test(sqlite3_value* value, sqlite3_value* from, sqlite3_value* to, sqlite3_value* tolerance) {
    Number f{}, t{}, v{}, within{};
    if (!read_number(from, f, false) || !read_number(to, t, false)) return Outcome::ForSqlite;
    const bool number = read_number(value, v, true);
    if (sqlite3_value_type(tolerance) == SQLITE_NULL) {
        // a text or blob sorts after every number
        return number && compare(v, f) >= 0 && compare(v, t) <= 0 ? Outcome::Holds : Outcome::Fails;
    }
    if (!number || !read_number(tolerance, within, false)) return Outcome::ForSqlite;
    if (compare(v, f) > 0 && compare(v, t) < 0) return Outcome::Holds;
    for (const Number& bound : {t, f}) {
        const std::optional<Number> d = distance(v, bound);
        if (!d) return Outcome::ForSqlite;
        if (compare(*d, within) < 0) return Outcome::Holds;
    }
    return Outcome::Fails;
}

} // namespace

void in_bounds_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i + 3 < argc; i += 4)
        switch (test(argv[i], argv[i + 1], argv[i + 2], argv[i + 3])) {
        case Outcome::Holds: continue;
        case Outcome::Fails: sqlite3_result_int(ctx, 0); return;
        case Outcome::ForSqlite: sqlite3_result_null(ctx); return;
        }
    sqlite3_result_int(ctx, 1);
}

} // namespace morvel::store
