#pragma once
#include "ledger/core/costs/wip_plan.h"
#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/run_progress.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerControlRecord;

inline const QString wip_origin = QStringLiteral("nedokonč. výroba  NV");
inline QString wip_closed_month_text() { return QStringLiteral("POZOR: tento měsíc je již uzavřený !!!"); }
inline QString wip_nothing_posted_text() {
    return QStringLiteral("Nebyly zúčtované žádné položky nedokončené výroby.");
}

// The totals of one output and cost centre: A the costs accumulated since January, B the work in
// progress already posted on the credit account of its year.
struct WipGroup {
    int output = 0, centre = 0;
    double costs = 0;   // A
    double posted = 0;  // B
};

struct WipRequest {
    int year = 0;
    int month = 0;
    int document = 0;
    QDateTime written = QDateTime::currentDateTime();
};

struct WipOutcome {
    bool interrupted = false;
    PostingResult posting;   // of the journal write; not posted when there was nothing to post
    QList<WipGroup> groups;  // as they stood inside the write
    QStringList posted_lines;  // protocol lines of the postings (44 characters each)
    double debit_total = 0, credit_total = 0;
    QStringList state_lines;    // "Stav nedokončené výroby"
    QStringList protocol;       // every line of the print
    int later_wip_month = 0;    // a later month already holding work in progress; 0 when none
    int posted_month = 0;
    QString warning() const;    // the repeat warning, empty when none is due
};

// The run of "Zpracovat údaje": reads `Rezie`, `Min_rok` and the year's journal, and posts for each
// group the amount that brings its work in progress to A (to 0 for a finished harvest or costs
// not above 0). The posted work in progress is read again inside the write, so a run repeated for
// the same month posts only what changed since.
WipOutcome post_work_in_progress(store::Database& ledger_db, const LedgerControlRecord& control, const WipPlan& plan,
                                 const WipRequest& request, const RunProgress& progress = {});

} // namespace morvel::ledger
