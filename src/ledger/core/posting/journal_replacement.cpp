#include "ledger/core/posting/journal_replacement.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "platform/store/store_error.h"

namespace morvel::ledger {

void put_work_journal_in_place(store::Database& ledger_db, const QString& work_table,
                               const std::function<void()>& under_hold) {
    store::FolderChange change(ledger_db);
    if (under_hold) under_hold();
    change.stageTable(work_table, journal_table_name);
    change.commit();
    // The journal is in place: a work table that will not go is a leftover, and the next run that
    // makes it again (or the sweep of the folder's work files) removes it.
    try {
        ledger_db.dropTable(work_table);
    } catch (const store::StoreError&) {
    }
}

} // namespace morvel::ledger
