#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/year_end/year_end_transfer.h"

#include <QString>

namespace morvel::test {

// The ledger's year-end of the demonstration firm DEMO26 in `data_root`, which makes DEMO27 for the
// other modules' year-ends; the refusal, empty when it ran.
inline QString carry_demo_ledger_into_2027(const QString& data_root) {
    ledger::YearEndRequest ledger;
    ledger.data_root = data_root;
    ledger.firm = "DEMO26";
    ledger.year = 2026;
    ledger.control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(data_root + "/DEMO26/Ucet"));
    ledger.closing.opening_date = QDate(2027, 1, 1);
    ledger.closing.written = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
    ledger::YearEndProgress progress;
    return ledger::transfer_year(ledger, progress).refusal;
}

} // namespace morvel::test
