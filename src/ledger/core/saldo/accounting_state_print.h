#pragma once
#include "ledger/core/saldo/accounting_state_layout.h"
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/core/saldo/saldo_row.h"

namespace morvel::ledger {

struct AccountingStateLines {
    SaldoPrintLines lines;
    int outside_accounts = 0;  // invoices whose account is none of the open-item accounts
};

// The accounting state over the work table's rows in the order of the chosen sorting: rows (when
// itemised), the invoice, partner, analytic and synthetic account totals of the layout, then
// "<<<  konec tisku >>>" and the recapitulation by due-date bands.
AccountingStateLines accounting_state_lines(const std::vector<SaldoRow>& rows, const PartnerAddresses& addresses,
                                            const LedgerControlRecord& control, const AccountingStatePrint& print);

} // namespace morvel::ledger
