#pragma once
#include "ledger/core/saldo/saldo_choice.h"

#include <vector>

namespace morvel::ledger {

// The drop stages of a saldokonto run over the wanted rows; each keeps the journal order of the
// rows that stay and decides for itself whether the output and its filter ask for it.

// Invoices (account, partner and whole invoice number) whose debit and credit agree, or, under
// "jen faktury vyrovnané", those that do not.
void drop_settled_invoices(std::vector<SaldoRow>& rows, const SaldoChoice& choice);
// An invoice row and a payment of the same amount on the same invoice cancel out.
void drop_matched_items(std::vector<SaldoRow>& rows, const SaldoChoice& choice);
// Partners whose open balance in one direction nets to zero (the list of debts and receivables).
void drop_settled_partners(std::vector<SaldoRow>& rows);

} // namespace morvel::ledger
