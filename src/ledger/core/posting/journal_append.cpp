/*
 * Appends rows to a journal table one by one, each with an INSERT over just the columns it
 * carries. Column names become part of the statement text while values are bound, so names are
 * checked against the table's definition first.
 */
#include "ledger/core/posting/journal_append.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

// One statement per column set, without reading the table's structure again for every row.
qint64 append_row(store::Database& db, const store::TableDef& def, const QString& table, const JournalRow& row) {
    QStringList columns = row.keys();
    // Sorting gives rows with the same columns the same statement text.
    columns.sort();
    QVariantList values;
    for (const QString& column : columns) {
        QVariant value = row.value(column);
        const store::FieldDef* field = def.field(column);
        // Only a text that is too long is replaced; other values keep their type, and a size of 0
        // sets no limit.
        if (field && field->type == store::FieldType::Text && field->size > 0 &&
            value.toString().size() > field->size)
            value = value.toString().left(field->size);
        values << value;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            values);
    return db.lastInsertId();
}

} // namespace

void require_journal_columns(const store::TableDef& journal_def, const QStringList& columns) {
    for (const QString& c : columns)
        if (!journal_def.field(c))
            throw store::StoreError(store::StoreError::Kind::BadStatement, QStringLiteral("Deník nemá sloupec %1.").arg(c));
}

QList<qint64> append_journal_rows(store::Database& ledger_db, const QList<JournalRow>& rows, const QString& table) {
    QList<qint64> ids;
    if (rows.isEmpty()) return ids;
    const store::TableDef def = ledger_db.tableDef(table);
    for (const JournalRow& row : rows) {
        // Checked row by row, so a wrong column in the third row throws after two are inserted;
        // the caller's transaction has to take those back.
        require_journal_columns(def, row.keys());
        ids << append_row(ledger_db, def, table, row);
    }
    return ids;
}

} // namespace morvel::ledger
