#pragma once
#include "ledger/core/saldo/saldo_row.h"
#include "shared/core/amounts.h"

namespace morvel::ledger {

// Debit and credit of a group of saldokonto rows, split into the state before the processing
// month (earlier months, month 0, earlier years) and the month's turnover.
struct StateSums {
    AmountSum open_md, open_dal, turn_md, turn_dal;

    void add(const SaldoRow& r, bool turnover) {
        (turnover ? turn_md : open_md).add(r.md);
        (turnover ? turn_dal : open_dal).add(r.dal);
    }
    double md() const { return sum_amounts({open_md.value(), turn_md.value()}); }
    double dal() const { return sum_amounts({open_dal.value(), turn_dal.value()}); }
    double balance() const { return sum_amounts({md(), -dal()}); }
};

inline bool in_processing_month(const SaldoRow& r, int month, int year) {
    return r.year == year && r.month == month;
}

} // namespace morvel::ledger
