#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/entry/entry_document.h"
#include "ledger/core/payments/open_invoices.h"

namespace morvel::ledger {

// "Uhradit": the payment of an open invoice put into the first line of the entry's grid and its
// open-item panel. Nothing is written into the journal here.

// prazdny_tiskopis: no cell of lines 1-30, columns 1-13 given.
bool posting_grid_empty(const PostingGrid& grid);

// The remembered counter account of the last payment (`proti_uhrada`: account in characters 1-3,
// analytic account 4-6, centre 7-8) and the side of line 1 it stands on (`proti_typ`: 0 none,
// 1 debit, 2 credit).
struct CounterAccount {
    QString text = QString(8, QLatin1Char(' '));
    int side = 0;
};

// Fills the entry with the payment; on an empty grid the counter account goes on the other side
// and its side is set in `counter`.
void pay_open_invoice(EntryDocument& doc, const OpenInvoice& invoice, const LedgerControlRecord& control,
                      CounterAccount& counter);

} // namespace morvel::ledger
