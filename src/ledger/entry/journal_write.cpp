#include "ledger/entry/journal_write.h"

#include "ledger/entry/document_rows.h"
#include "ledger/entry/free_batch.h"
#include "ledger/tables/journal_table.h"
#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

// One prepared statement per column set, texts cut to their columns' width as the store's own
// insert would, without reading the table's structure again for every row.
qint64 append_row(store::Database& db, const store::TableDef& def, const JournalRow& row) {
    QStringList columns = row.keys();
    columns.sort();
    QVariantList values;
    for (const QString& column : columns) {
        QVariant value = row.value(column);
        const store::FieldDef* field = def.field(column);
        if (field && field->type == store::FieldType::Text && field->size > 0 &&
            value.toString().size() > field->size)
            value = value.toString().left(field->size);
        values << value;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(journal_table_name, columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            values);
    return db.lastInsertId();
}

WriteOutcome refused(WriteOutcome::Status status, const QString& message) {
    WriteOutcome out;
    out.status = status;
    out.message = message;
    return out;
}

} // namespace

WriteOutcome write_document(store::Database& ledger_db, const EntryDocument& doc, const EntryRules& rules,
                            int year, DateValue now, int own_batch, store::Database::LockWait lock_wait) {
    if (rules.control.is_month_closed(doc.header.month))
        return refused(WriteOutcome::Status::ClosedMonth, closed_month_write_text());
    if (!ledger_db.tableExists(journal_table_name))
        return refused(WriteOutcome::Status::JournalInUse, journal_in_use_text());
    WriteOutcome out;
    // The connection is the session's: its usual patience comes back after this write.
    struct LockWaitScope {
        store::Database& db;
        store::Database::LockWait before;
        ~LockWaitScope() { db.setLockWait(before); }
    } scope{ledger_db, ledger_db.lockWait()};
    ledger_db.setLockWait(lock_wait);
    try {
        ledger_db.transaction(
            [&] {
                out.row_ids.clear();
                out.batch = own_batch > 0 ? own_batch : free_batch(ledger_db, year, doc.header.month);
                const QList<JournalRow> rows = document_rows(doc, rules, RowStamp{out.batch, year, now});
                const store::TableDef def = ledger_db.tableDef(journal_table_name);
                for (const JournalRow& row : rows)
                    out.row_ids << append_row(ledger_db, def, row);
            },
            {journal_table_name});
    } catch (const store::StoreError& e) {
        if (e.isBusy() || e.kind() == store::StoreError::Kind::MissingTable)
            return refused(WriteOutcome::Status::JournalInUse, journal_in_use_text());
        return refused(WriteOutcome::Status::Failed,
                       QStringLiteral("Doklad nebyl zapsán, v deníku z něj nezůstal žádný řádek.\n") +
                           e.message());
    }
    if (out.row_ids.isEmpty())
        return refused(WriteOutcome::Status::Nothing, QStringLiteral("Doklad nemá žádný řádek k zápisu."));
    out.status = WriteOutcome::Status::Written;
    return out;
}

} // namespace morvel::ledger
