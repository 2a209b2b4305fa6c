#pragma once
#include "ledger/core/run_progress.h"

#include <QString>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The change of accounting month (TForm53): the rows of the firm's year whose `Pocitadlo` lies
// in a block move into another month of that year under that month's next batch number.
struct MonthChange {
    int lower = 0;  // first and last `Pocitadlo` of the block
    int upper = 0;
    int month = 0;  // the new month, 1-12
};

// The fields "Měsíc změnit na", "u záznamů od bloku", "po blok" (blank counts as 0).
MonthChange month_change_of(const QString& month, const QString& lower, const QString& upper);
// "Start": a block that is not empty nor reversed and a month 1-12.
bool month_change_ready(const MonthChange& change);

QString upper_bound_too_high_message();
QString month_change_message(int count);


struct MonthChangeResult {
    bool refused = false;      // the upper bound lies above the journal's last counter
    bool interrupted = false;  // "Přerušit" during the scan: nothing changed
    int changed = 0;
    int batch = 0;  // the batch all moved rows share
};

// The change in one transaction: the batches are read inside it, so that no posting of another
// program takes the same batch meanwhile. `progress` hears every 25th row of the scan and of the
// change; its false answer during the scan ends the run with nothing changed.
MonthChangeResult run_month_change(store::Database& ledger, const MonthChange& change, int firm_year,
                                   const ledger::RunProgress& progress = {});

} // namespace morvel::service
