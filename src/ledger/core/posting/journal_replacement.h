#pragma once
#include <QString>
#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// Puts the journal built beside the journal of `ledger_db`'s folder as `work_table` in its place
// as one change of the folder (store::FolderChange, as a year end lands the next year's journal):
// the work table staged as the journal, committed by its named steps, then dropped. The folder is
// held alone from `under_hold` to the last rename: a check there that the journal is still as the
// work table was built from it (it throws to refuse) holds until the journal is in place, so
// nothing another program posts in between is lost under the new journal; its posting waits and
// lands in the new one. A kill before the change's journal leaves the old journal and the work
// table, one after it the new journal (and the work table beside it until the drop). Throws
// StoreError when other writes last too long; once the journal is in place, a work table that
// cannot be dropped is left for the next run and fails nothing.
void put_work_journal_in_place(store::Database& ledger_db, const QString& work_table,
                               const std::function<void()>& under_hold = {});

} // namespace morvel::ledger
