#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/firm/firm_setup.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The ledger folder of the other computer's firm folder; empty when it has none.
QString remote_ledger_folder(const QString& remote_firm_folder);

// Why the other computer's folder may not be this firm's year: its `Setup.db` names another firm
// (IČO, first address line) or its folder another year. Empty when they agree.
QString remote_firm_mismatch(const FirmSetup& local, int year, const QString& remote_firm_folder);
// The question asked on a mismatch before anything is merged.
QString remote_firm_question(const QString& mismatch);

struct MergeRequest {
    QString remote_firm_folder;
    bool include_opening = false;  // "Přihrát také počáteční stavy"
    int year = 0;                  // this firm's year
    LedgerControlRecord control;   // this folder's
};

struct MergeOutcome {
    QString refusal;  // why nothing was merged; empty when the run went through
    qint64 count = 0;
    double debit = 0;
    double credit = 0;
    bool merged() const { return refusal.isEmpty(); }
};

// "Dohrát": appends the other computer's rows of this year (every row with the option) to the
// journal of `ledger_db` under the next batch of each month, and empties the other journal. The
// append and the emptying are one write over both files: they stand or fall together. Rows of
// other years keep their own year.
// Throws FileError or StoreError when a journal cannot be read.
MergeOutcome merge_remote_journal(store::Database& ledger_db, const MergeRequest& request);

} // namespace morvel::ledger
