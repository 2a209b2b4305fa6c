#pragma once
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/entry_document.h"
#include "ledger/core/posting/journal_posting.h"

#include "platform/store/database.h"

#include <QList>

namespace morvel::ledger {

// Writing an entered document into the journal through the posting call: all its rows or none,
// under the month's free batch read inside the same write, so that two programs writing at once
// never share a batch.

struct WriteOutcome {
    enum class Status { Written, ClosedMonth, Refused, JournalInUse, Failed, Nothing };
    Status status = Status::Nothing;
    QString message;       // for the user; empty when written
    int batch = 0;         // the batch the rows took
    QList<qint64> row_ids; // `Pocitadlo` of each row written, in order

    bool written() const { return status == Status::Written; }
};

// How long the write waits for another program that holds the journal before it says the
// journal is in use: the user is waiting at the window.
inline constexpr store::Database::LockWait entry_lock_wait{2000, 3};

// Writes `doc` (checked beforehand) into `Uctovano` of `ledger_db`. `now` stamps `Datum_Zapisu`.
// `own_batch`: the batch this window already wrote into in the document's month (its later
// documents join it); 0 takes the month's free batch.
WriteOutcome write_document(store::Database& ledger_db, const EntryDocument& doc, const EntryRules& rules,
                            int year, DateValue now, int own_batch = 0,
                            store::Database::LockWait lock_wait = entry_lock_wait);

} // namespace morvel::ledger
