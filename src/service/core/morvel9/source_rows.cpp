#include "service/core/morvel9/source_rows.h"

#include "shared/core/action_error.h"

namespace morvel::service {

namespace {

QString quoted_table(const QString& table) {
    return QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

store::Query table_in_order(store::Database& db, const QString& table) {
    if (!db.tableExists(table))
        throw store::StoreError(store::StoreError::Kind::MissingTable,
                                QStringLiteral("Tabulka %1 neexistuje.").arg(db.tableFile(table)));
    return db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted_table(table)));
}

} // namespace

SourceRows::SourceRows(store::Database& db, const QString& table)
    : table_(table),
      count_(db.tableExists(table) ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted_table(table))).toInt() : 0),
      query_(table_in_order(db, table)),
      columns_(query_.columnNames()) {}

int SourceRows::column_of(const char* field) const {
    const auto known = columns_by_name_.find(field);
    if (known != columns_by_name_.end()) return known->second;
    int column = -1;
    for (int i = 0; i < columns_.size() && column < 0; ++i)
        if (columns_[i].compare(QLatin1String(field), Qt::CaseInsensitive) == 0) column = i;
    if (column < 0)
        throw ActionError(QStringLiteral("Tabulka %1 nemá pole %2.").arg(table_, QLatin1String(field)));
    columns_by_name_.emplace(field, column);
    return column;
}

QVariant SourceRows::operator()(const char* field) const { return query_.value(column_of(field)); }

} // namespace morvel::service
