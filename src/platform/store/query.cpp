#include "platform/store/query.h"

#include "platform/store/database_impl.h"
#include "platform/store/row_cells.h"
#include "platform/store/sql_value.h"

#include <sqlite3.h>
#include <limits>
#include <utility>

namespace morvel::store {

namespace {

// SQLite's round() of a real and the cast of its result to an integer. Out of line, so that no
// compiler fuses the caller's multiplication with the half added here: SQLite rounds the product
// to a double first.
[[gnu::noinline]] qint64 sqlite_rounded_integer(double r) {
    constexpr double whole = 4503599627370496.0;  // 2^52: beyond it a double has no fraction to round
    if (r >= -whole && r <= whole) return qint64(r + (r < 0 ? -0.5 : 0.5));
    constexpr double limit = 9223372036854775808.0;  // 2^63: the cast holds there
    if (r <= -limit) return std::numeric_limits<qint64>::min();
    if (r >= limit) return std::numeric_limits<qint64>::max();
    return qint64(r);
}

} // namespace

Query::Query(DatabaseImpl* db, sqlite3_stmt* stmt, QString sql, QStringList tables)
    : db_(db), stmt_(stmt), sql_(std::move(sql)), tables_(std::move(tables)) {
    ++db_->activeQueries;
    // The first step re-prepares a statement whose tables another program changed meanwhile,
    // so `SELECT *` gets the columns the table has now; they are read after it.
    const int rc = sqlite3_step(stmt_);
    fields_ = db_->resultColumns(stmt_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        firstStep_ = rc;
        return;
    }
    --db_->activeQueries;
    try {
        db_->fail(rc, sql_, tables_);
    } catch (...) {
        db_->release(stmt_);
        throw;
    }
}

Query::Query(Query&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)), sql_(std::move(other.sql_)),
      tables_(std::move(other.tables_)), fields_(std::move(other.fields_)), hasRow_(other.hasRow_),
      firstStep_(other.firstStep_) {}

Query& Query::operator=(Query&& other) noexcept {
    if (this != &other) {
        this->~Query();
        new (this) Query(std::move(other));
    }
    return *this;
}

Query::~Query() {
    if (stmt_) {
        db_->release(stmt_);
        --db_->activeQueries;
    }
}

bool Query::next() {
    if (!stmt_) return false;
    const int rc = firstStep_ ? std::exchange(firstStep_, 0) : sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
        return true;
    }
    hasRow_ = false;
    if (rc != SQLITE_DONE) {
        sqlite3_stmt* failed = stmt_;
        stmt_ = nullptr;
        --db_->activeQueries;
        try {
            db_->fail(rc, sql_, tables_);
        } catch (...) {
            db_->release(failed);
            throw;
        }
    }
    db_->release(stmt_);
    stmt_ = nullptr;
    --db_->activeQueries;
    return false;
}

QVariant Query::value(int column) const {
    if (!hasRow_ || column < 0 || column >= fields_->size()) return QVariant();
    return read_column(stmt_, column, fields_->at(column).type);
}

qint64 Query::int64(int column) const {
    if (!hasRow_ || column < 0 || column >= fields_->size()) return 0;
    return sqlite3_column_int64(stmt_, column);
}

ColumnValue Query::columnValue(int column) const {
    if (!hasRow_ || column < 0 || column >= fields_->size()) return {};
    return ColumnValue::of(stmt_, column);
}

qint64 Query::roundedInt64(int column, qint64 scale) const {
    if (!hasRow_ || column < 0 || column >= fields_->size()) return 0;
    sqlite3_value* value = sqlite3_column_value(stmt_, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return 0;
    case SQLITE_FLOAT: return sqlite_rounded_integer(sqlite3_value_double(value) * double(scale));
    default: break;
    }
    // An integer (whose product may not fit in one) or a text or blob read as a number: SQLite
    // itself, so that its rules hold.
    const QString sql = QStringLiteral("SELECT CAST(round(?1 * ?2) AS INTEGER)");
    sqlite3_stmt* stmt = db_->prepare(sql, {});
    sqlite3_bind_value(stmt, 1, value);
    sqlite3_bind_int64(stmt, 2, scale);
    const int rc = sqlite3_step(stmt);
    const qint64 rounded = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    db_->release(stmt);
    if (rc != SQLITE_ROW) db_->fail(rc, sql, {});
    return rounded;
}

QVariant Query::value(const QString& column) const { return value(fields_->indexOf(column)); }

Record Query::record() const {
    QVariantList values;
    values.reserve(fields_->size());
    for (int i = 0; i < fields_->size(); ++i) values << value(i);
    return Record(fields_, values);
}

Record Query::record(std::shared_ptr<const FieldList> fields, int firstColumn) const {
    QVariantList values;
    if (hasRow_) read_columns(stmt_, firstColumn, *fields, values);
    else values.resize(fields->size());
    return Record(std::move(fields), std::move(values));
}

int Query::appendTo(RowCells& block, int firstColumn, const FieldList& fields) const {
    return block.append(stmt_, firstColumn, fields);
}

QList<Record> Query::all() {
    QList<Record> rows;
    while (next()) rows << record();
    return rows;
}

QStringList Query::columnNames() const {
    QStringList names;
    for (const FieldDef& f : fields_->fields()) names << f.name;
    return names;
}

} // namespace morvel::store
