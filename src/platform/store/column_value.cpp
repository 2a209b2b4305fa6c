#include "platform/store/column_value.h"

#include "platform/store/sql_number_compare.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace morvel::store {

namespace {

template <typename T>
int sign_of(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// NULL first, then numbers, texts, blobs.
int rank(int type) {
    switch (type) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return 1;
    case SQLITE_TEXT: return 2;
    case SQLITE_BLOB: return 3;
    default: return 0;
    }
}

} // namespace

ColumnValue ColumnValue::of(sqlite3_stmt* stmt, int column) {
    ColumnValue v;
    v.type_ = sqlite3_column_type(stmt, column);
    switch (v.type_) {
    case SQLITE_INTEGER: v.integer_ = sqlite3_column_int64(stmt, column); break;
    case SQLITE_FLOAT: v.real_ = sqlite3_column_double(stmt, column); break;
    case SQLITE_TEXT:
        v.bytes_.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                        size_t(sqlite3_column_bytes(stmt, column)));
        break;
    case SQLITE_BLOB:
        if (const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column)))
            v.bytes_.assign(bytes, size_t(sqlite3_column_bytes(stmt, column)));
        break;
    default: break;
    }
    return v;
}

int compare(const ColumnValue& a, const ColumnValue& b) {
    if (rank(a.type_) != rank(b.type_)) return sign_of(rank(a.type_), rank(b.type_));
    switch (a.type_) {
    case SQLITE_INTEGER:
        return b.type_ == SQLITE_INTEGER ? sign_of(a.integer_, b.integer_) : compare_whole_real(a.integer_, b.real_);
    case SQLITE_FLOAT:
        return b.type_ == SQLITE_FLOAT ? sign_of(a.real_, b.real_) : -compare_whole_real(b.integer_, a.real_);
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // BINARY: the bytes, then the shorter first.
        const int c = std::memcmp(a.bytes_.data(), b.bytes_.data(), std::min(a.bytes_.size(), b.bytes_.size()));
        return c ? sign_of(c, 0) : sign_of(a.bytes_.size(), b.bytes_.size());
    }
    default: return 0;
    }
}

bool ColumnValue::same(const ColumnValue& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
    case SQLITE_INTEGER: return integer_ == o.integer_;
    case SQLITE_FLOAT: return std::memcmp(&real_, &o.real_, sizeof real_) == 0;
    case SQLITE_TEXT:
    case SQLITE_BLOB: return bytes_ == o.bytes_;
    default: return true;
    }
}

} // namespace morvel::store
