#pragma once
#include "ledger/core/posting/journal_row.h"

#include <QList>
#include <QStringList>

namespace morvel::store {
class Database;
struct TableDef;
}

namespace morvel::ledger {

// Refuses (StoreError) a column the journal does not have: column names come from the posting
// code, never from a user, and a wrong one must not reach a statement.
void require_journal_columns(const store::TableDef& journal_def, const QStringList& columns);

// Appends `rows` to the journal (or the journal-like `table`) in order and returns their
// `Pocitadlo`; texts are cut to their columns' width as the store's own insert would. Call it
// inside a write transaction.
QList<qint64> append_journal_rows(store::Database& ledger_db, const QList<JournalRow>& rows,
                                  const QString& table = QStringLiteral("Uctovano"));

} // namespace morvel::ledger
