#include "platform/store/query.h"

#include "platform/store/database_impl.h"
#include "platform/store/row_cells.h"
#include "platform/store/sql_value.h"

#include <sqlite3.h>
#include <utility>

namespace morvel::store {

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
