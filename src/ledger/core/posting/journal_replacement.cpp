#include "ledger/core/posting/journal_replacement.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"

namespace morvel::ledger {

void put_work_journal_in_place(store::Database& ledger_db, const QString& work_table,
                               const std::function<void()>& under_hold) {
    store::FolderChange change(ledger_db);
    if (under_hold) under_hold();
    change.stageTable(work_table, journal_table_name);
    change.commit();
    ledger_db.dropTable(work_table);
}

} // namespace morvel::ledger
