#pragma once
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/posting/posting_sheet.h"
#include "invoicing/core/posting/provisional_posting.h"

namespace morvel::ledger {
struct LedgerControlRecord;
}

namespace morvel::invoicing {

// What the posting dialog gets from an issued invoice: the receivable, the VAT of the three
// rates, the rounding difference, the advances, the revenue and the VAT panel. `sheet` is the
// dialog's sheet as it stands (lines from 7 on keep their accounts from the last use); the
// accounts of lines 1-6 come from `accounts`.
void fill_invoice_sheet(PostingSheet& sheet, const IssuedInvoice& invoice, const InvoiceRates& rates,
                        const PostingTemplate& accounts, const QString& document,
                        const ledger::LedgerControlRecord& control);

// The invoice's customer and dates as the posting rows carry them.
InvoiceParty invoice_party(const IssuedInvoice& invoice);

} // namespace morvel::invoicing
