#pragma once
#include "invoicing/core/control/issued_invoice_record.h"
#include "shared/core/vat_rates.h"

namespace morvel::ledger {
struct LedgerControlRecord;
}

namespace morvel::invoicing {

// Brings the posting template of a record just read up to the ledger: a template from the time
// of two VAT rates gets its third VAT row (rows 4 and 5 move down, row 6 is lost); row 1 debits
// the customers' account, rows 2-4 credit the VAT account with the rate as analytic account.
void adjust_posting_template(PostingTemplate& accounts, const ledger::LedgerControlRecord& control,
                             const VatRateSet& rates);

} // namespace morvel::invoicing
