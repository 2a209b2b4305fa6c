#pragma once
#include "platform/store/record.h"

#include <QByteArray>
#include <vector>

struct sqlite3_stmt;

namespace morvel::store {

// Rows of a table read for one block of a cursor and kept as SQLite gave them: numbers and dates
// in place, texts in one buffer of the block. A block of rows costs a few allocations instead of
// one per value, and a value becomes a QVariant only when a caller asks for it.
class RowCells {
public:
    explicit RowCells(int columns) : columns_(columns) {}

    // Keeps the current row of `stmt`, its columns from `firstColumn` on read as `fields` type
    // them; gives the row's number in the block.
    int append(sqlite3_stmt* stmt, int firstColumn, const FieldList& fields);
    int columns() const { return columns_; }
    // What read_column would have given for the column.
    QVariant value(int row, int column) const;

private:
    enum class Kind : quint8 { Null, Int, Int64, Real, Bool, Text, Blob, Date, Time, Timestamp, TimestampText };
    struct Cell {
        union {
            qint64 integer;  // also the day of a date, the place of a text in `bytes_`
            double real;
        };
        qint32 extra;  // bytes of a text; milliseconds of a time
        Kind kind;
    };
    void keepBytes(Cell& cell, sqlite3_stmt* stmt, int column, bool blob);

    int columns_;
    std::vector<Cell> cells_;
    QByteArray bytes_;
};

} // namespace morvel::store
