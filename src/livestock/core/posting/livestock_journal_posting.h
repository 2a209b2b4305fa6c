#pragma once
#include "ledger/core/posting/journal_posting.h"
#include "livestock/core/posting/posting_work.h"

#include <functional>

namespace morvel::ledger {
struct LedgerControlRecord;
}

namespace morvel::livestock {

struct LivestockPostingRun {
    int month = 0;
    int year = 0;
    qint64 document = 0;
};

// "zvířata 4": the origin of a kind's rows, by which a later run of the month finds them.
QString livestock_origin(int block);
// The journal text of a kind: "ZVIŘ: hromadná evidence" ... ; "?????" for any other digit.
QString livestock_posting_text(int block);
// "Mesic 03/2026 je v účetnictví uzavřený,\r\nproto nelze zúčtování zvířat spustit."
QString livestock_closed_month_text(int month, int year);

// The journal rows of the work before the earlier runs are netted: each row on its debit and its
// credit accounts, a side without a synthetic account left out, natural units only on the cost
// and revenue accounts of the ledger's control record.
QList<ledger::JournalRow> livestock_journal_rows(const QList<PostingWorkRow>& rows, const LivestockPostingRun& run,
                                                 const ledger::LedgerControlRecord& control);

// Where the month is posted: the journal of `main_ledger`, this computer's ledger or another's.
struct LivestockLedger {
    QString local;  // this computer's ledger folder
    QString main;   // the main computer's, from the drive letter of rid_zvir.idx
};

// Before the posting window opens: when the ledger lies on another computer, its files are checked
// and its control record (one record of 252 bytes exactly) copied over the local one. The label
// of the window, or the refusal that keeps it closed.
struct LedgerPlace {
    QString label;
    QString refusal;
};
LedgerPlace settle_livestock_ledger(const LivestockLedger& ledger);

// The month's work into the journal through the ledger's one posting call: refused for a closed
// month of the local control record; otherwise the differences against the month's earlier
// livestock rows go in under the month's highest batch + 1, all of them or none. An unchanged
// month appends nothing: the result tells so, and the window prints no document.
ledger::PostingResult post_livestock_month(const QList<PostingWorkRow>& rows, const LivestockLedger& ledger,
                                           const LivestockPostingRun& run);

} // namespace morvel::livestock
