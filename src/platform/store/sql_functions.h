#pragma once

struct sqlite3;

namespace morvel::store {

// Registers on a connection what every statement of the suite may rely on: the Czech collations
// CS (case sensitive, "ch" after "h") and CS_CI (case-insensitive), Czech-aware UPPER and LOWER,
// TO_TEXT (a number as text without a trailing ".0") and DATE_NUMBER (a stored date as the number
// yyyymmdd, as CAST(replace(substr(x, 1, 10), '-', '') AS INTEGER) gives it, at a fraction of the
// cost) and IN_BOUNDS (sql_bounds.h). Returns SQLite's result code.
int register_sql_functions(sqlite3* db);

} // namespace morvel::store
