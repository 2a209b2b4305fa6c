#pragma once
#include "platform/store/field_def.h"

#include <functional>

namespace morvel::store {
class Database;
class TableCursor;
class Record;
} // namespace morvel::store

namespace morvel::ledger {

struct LedgerControlRecord;

// The costing work table "KA" + a random number + ".DB" in the ledger folder, which holds the
// journal rows of result accounts while the costing window is open.
store::TableDef costing_table_def(const QString& table_name);

// zaloz_kalkulace: creates the work table under a name not taken yet and returns that name.
QString zaloz_kalkulace(store::Database& ledger_db);

// chci_tu_vetu: the journal row is on a result account of the control record.
bool chci_tu_vetu(const LedgerControlRecord& control, const store::Record& journal_row);

// Nacti_Kalkulace: copies every journal row that chci_tu_vetu takes, in the cursor's order from
// its first row, into the work table, until the end or until `interrupted` answers true.
// Returns the work table's row count.
int Nacti_Kalkulace(store::TableCursor& journal, store::Database& ledger_db, const QString& work_table,
                    const LedgerControlRecord& control, const std::function<bool()>& interrupted = {});

} // namespace morvel::ledger
