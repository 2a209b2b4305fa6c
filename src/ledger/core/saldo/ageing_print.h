#pragma once
#include "ledger/core/saldo/ageing.h"
#include "ledger/core/saldo/saldo_print.h"

namespace morvel::ledger {

// "REKAPITULACE  SALDOKONTA  PODLE  LHŮTY  SPLATNOSTI" (TForm117): the invoices of the marked
// bands under their direction and band, with the band's and the direction's totals.
SaldoPrintLines ageing_print_lines(const QList<AgeingItem>& items);
report::Report ageing_report();
inline const QString ageing_title = QStringLiteral("REKAPITULACE  SALDOKONTA  PODLE  LHŮTY  SPLATNOSTI");

} // namespace morvel::ledger
