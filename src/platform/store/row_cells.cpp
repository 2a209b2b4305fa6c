#include "platform/store/row_cells.h"

#include "platform/store/sql_value.h"

#include <QDate>
#include <QTime>
#include <sqlite3.h>

namespace morvel::store {

namespace {
// The text, then its size: in that order SQLite converts a number only once.
std::pair<const char*, int> column_bytes_of(sqlite3_stmt* stmt, int column, bool blob) {
    const void* data = blob ? sqlite3_column_blob(stmt, column) : sqlite3_column_text(stmt, column);
    return {static_cast<const char*>(data), sqlite3_column_bytes(stmt, column)};
}
} // namespace

void RowCells::keepBytes(Cell& cell, sqlite3_stmt* stmt, int column, bool blob) {
    const auto [data, size] = column_bytes_of(stmt, column, blob);
    cell.integer = bytes_.size();
    cell.extra = size;
    bytes_.append(data, size);
}

int RowCells::append(sqlite3_stmt* stmt, int firstColumn, const FieldList& fields) {
    const int row = static_cast<int>(cells_.size() / static_cast<size_t>(columns_));
    for (int i = 0; i < columns_; ++i) {
        const int column = firstColumn + i;
        Cell cell{};
        const int storage = sqlite3_column_type(stmt, column);
        const FieldType type = i < fields.size() ? fields.at(i).type : FieldType::None;
        if (storage == SQLITE_NULL) {
            cell.kind = Kind::Null;
        } else {
            // The same readings as read_column, kept without their QVariant.
            switch (type) {
            case FieldType::Text:
            case FieldType::Memo:
                keepBytes(cell, stmt, column, false);
                cell.kind = Kind::Text;
                break;
            case FieldType::Number:
            case FieldType::Money:
                cell.real = sqlite3_column_double(stmt, column);
                cell.kind = Kind::Real;
                break;
            case FieldType::SmallInt:
            case FieldType::Integer:
            case FieldType::AutoInc:
                if (storage == SQLITE_FLOAT) {
                    cell.real = sqlite3_column_double(stmt, column);
                    cell.kind = Kind::Real;
                } else {
                    cell.integer = static_cast<int>(sqlite3_column_int64(stmt, column));
                    cell.kind = Kind::Int;
                }
                break;
            case FieldType::Logical:
                cell.integer = sqlite3_column_int(stmt, column) != 0;
                cell.kind = Kind::Bool;
                break;
            case FieldType::Date: {
                const QVariant d = read_column(stmt, column, type);
                cell.kind = d.isValid() ? Kind::Date : Kind::Null;
                if (d.isValid()) cell.integer = d.toDate().toJulianDay();
                break;
            }
            case FieldType::Time: {
                const QVariant t = read_column(stmt, column, type);
                cell.kind = t.isValid() ? Kind::Time : Kind::Null;
                if (t.isValid()) cell.extra = t.toTime().msecsSinceStartOfDay();
                break;
            }
            case FieldType::Timestamp: {
                // The local time is worked out when asked for: it is the dearest value of a row.
                const auto [text, size] = column_bytes_of(stmt, column, false);
                QDate d;
                QTime t;
                if (fixed_timestamp(text, size, d, t)) {
                    cell.integer = d.toJulianDay();
                    cell.extra = t.msecsSinceStartOfDay();
                    cell.kind = Kind::Timestamp;
                } else {
                    keepBytes(cell, stmt, column, false);
                    cell.kind = Kind::TimestampText;
                }
                break;
            }
            case FieldType::Blob:
                keepBytes(cell, stmt, column, true);
                cell.kind = Kind::Blob;
                break;
            case FieldType::None:
                if (storage == SQLITE_INTEGER) {
                    cell.integer = sqlite3_column_int64(stmt, column);
                    cell.kind = cell.integer >= INT_MIN && cell.integer <= INT_MAX ? Kind::Int : Kind::Int64;
                } else if (storage == SQLITE_FLOAT) {
                    cell.real = sqlite3_column_double(stmt, column);
                    cell.kind = Kind::Real;
                } else if (storage == SQLITE_BLOB) {
                    keepBytes(cell, stmt, column, true);
                    cell.kind = Kind::Blob;
                } else {
                    keepBytes(cell, stmt, column, false);
                    cell.kind = Kind::Text;
                }
                break;
            }
        }
        cells_.push_back(cell);
    }
    return row;
}

QVariant RowCells::value(int row, int column) const {
    if (row < 0 || column < 0 || column >= columns_) return QVariant();
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    if (at >= cells_.size()) return QVariant();
    const Cell& c = cells_[at];
    const auto bytes = [&] { return bytes_.constData() + c.integer; };
    switch (c.kind) {
    case Kind::Null: return QVariant();
    case Kind::Int: return static_cast<int>(c.integer);
    case Kind::Int64: return c.integer;
    case Kind::Real: return c.real;
    case Kind::Bool: return c.integer != 0;
    case Kind::Text: return QString::fromUtf8(bytes(), c.extra);
    case Kind::Blob: return QByteArray(bytes(), c.extra);
    case Kind::Date: return QDate::fromJulianDay(c.integer);
    case Kind::Time: return QTime::fromMSecsSinceStartOfDay(c.extra);
    case Kind::Timestamp: return local_timestamp(QDate::fromJulianDay(c.integer), QTime::fromMSecsSinceStartOfDay(c.extra));
    case Kind::TimestampText: return timestamp_from_text(bytes(), c.extra);
    }
    return QVariant();
}

} // namespace morvel::store
