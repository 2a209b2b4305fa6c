#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace morvel::store {

// IN_BOUNDS(value1, from1, to1, tolerance1, value2, ...): several range tests of one row in one
// call, 1 when every test holds, else 0; a NULL value counts as 0. With a NULL tolerance a test
// is `COALESCE(value, 0) BETWEEN from AND to`; with a number it is `((v > from AND v < to) OR
// abs(v - to) < tolerance OR abs(v - from) < tolerance)`, v = COALESCE(value, 0). The result is
// the one SQLite gives wherever it is not NULL; it is NULL where only SQLite's conversions of a
// text could decide (a text or blob with a tolerance, bounds that are no numbers, an overflow):
// a statement then asks the same tests in SQL, `COALESCE(IN_BOUNDS(...), tests)`.
void in_bounds_function(sqlite3_context* ctx, int argc, sqlite3_value** argv);

} // namespace morvel::store
