#pragma once
#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace morvel::store {

// A column's value as SQLite holds it, ordered as ORDER BY orders it under the BINARY collation:
// NULL first, then numbers by value (an integer and a real compared exactly), texts, blobs.
class ColumnValue {
public:
    ColumnValue() = default;
    static ColumnValue of(sqlite3_stmt* stmt, int column);

    // <0, 0 or >0 as ORDER BY puts `a` before, level with or after `b`.
    friend int compare(const ColumnValue& a, const ColumnValue& b);
    // Stored alike: 1 and 1.0, or 0.0 and -0.0, are level in the order but not the same.
    bool same(const ColumnValue& other) const;

private:
    int type_ = 5;  // SQLite's storage class, NULL unless read
    std::int64_t integer_ = 0;
    double real_ = 0;
    std::string bytes_;  // of a text or blob
};

} // namespace morvel::store
