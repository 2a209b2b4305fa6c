#pragma once
#include "invoicing/core/posting/posting_sheet.h"
#include "ledger/core/entry/account_classes.h"

namespace morvel::invoicing {

// The checks of the invoice posting dialog against the ledger's code lists and control record.
// `rules.calc_units` holds the six-digit calculation-unit lines of the invoicing program.

// Clears what a line's accounts do not take: the other cells of a side without account, the
// output of an account outside the result ranges, the calculation unit without an output, and
// (except on line 5) the invoice number of a line without cash, open-item or VAT account.
void normalise_sheet(PostingSheet& sheet, const ledger::EntryRules& rules);

struct SheetTotals {
    double debit = 0;
    double credit = 0;
};
SheetTotals sheet_totals(const PostingSheet& sheet);

// A line of the sheet debits or credits the VAT account.
bool sheet_has_vat(const PostingSheet& sheet, const ledger::EntryRules& rules);

// The error list, in the dialog's order; saving is allowed only while it is empty.
QStringList sheet_errors(const PostingSheet& sheet, const ledger::EntryRules& rules);

} // namespace morvel::invoicing
