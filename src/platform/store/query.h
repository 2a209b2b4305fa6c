#pragma once
#include "platform/store/column_value.h"
#include "platform/store/record.h"

#include <QStringList>
#include <memory>

struct sqlite3_stmt;

namespace morvel::store {

class DatabaseImpl;

// The rows of one statement, walked forward: while (q.next()) q.value("Su").
class Query {
public:
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;
    ~Query();

    bool next();
    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    qint64 int64(int column) const;  // without a QVariant, for long lists of row ids; 0 for NULL
    ColumnValue columnValue(int column) const;  // as SQLite holds it, to group and order by
    // What CAST(round(column * scale) AS INTEGER) gives (0 for NULL), without the expression's two
    // function calls a row.
    qint64 roundedInt64(int column, qint64 scale) const;
    Record record() const;
    // The row's columns from `firstColumn` on, read as `fields` types them (a table's own layout).
    Record record(std::shared_ptr<const FieldList> fields, int firstColumn) const;
    // Keeps the row's columns from `firstColumn` on in `block`, read as `fields` type them; gives
    // the row's number in the block.
    int appendTo(RowCells& block, int firstColumn, const FieldList& fields) const;
    QList<Record> all();                 // the remaining rows
    int columnCount() const { return fields_->size(); }
    QStringList columnNames() const;
    const FieldList& fields() const { return *fields_; }

private:
    friend class DatabaseImpl;
    Query(DatabaseImpl* db, sqlite3_stmt* stmt, QString sql, QStringList tables);

    DatabaseImpl* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    QStringList tables_;
    std::shared_ptr<const FieldList> fields_;
    bool hasRow_ = false;
    int firstStep_ = 0;  // result of the step taken on construction, until next() hands it out
};

} // namespace morvel::store
