#pragma once
#include "platform/date_value.h"

#include <QStringList>

namespace morvel::ledger {

struct LedgerControlRecord;

// The fields of "Dorovnání saldokonta" as typed; blank means what each caption says.
struct BalancingEntry {
    QString su, au;           // the items to balance: all saldokonto accounts, every AU of the SU
    QString max_difference;   // whole crowns
    QString month;
    QString counter_su, counter_au, centre, output;
    QString document;
    DateValue date;
};

// The faults of the entry in the window's order; the run may start only when there are none. A
// closed month is one of them, so nothing is ever posted into one.
QStringList balancing_entry_errors(const BalancingEntry& entry, const LedgerControlRecord& control);

} // namespace morvel::ledger
