#pragma once
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/core/saldo/saldo_print.h"
#include "ledger/core/saldo/saldo_row.h"

namespace morvel::ledger {

// "AKTUÁLNÍ  STAV  SALDOKONTA  K  <day>" (TForm34): the work table in the order By_Tr1 with its
// direction, partner and invoice groups; `itemised` prints every row, otherwise the totals only.
SaldoPrintLines current_state_lines(const std::vector<SaldoRow>& rows, const PartnerAddresses& addresses,
                                    DateValue day, bool itemised);
report::Report current_state_report(DateValue day);
QString current_state_title(DateValue day);

} // namespace morvel::ledger
