#pragma once

namespace morvel::ledger {

struct LedgerControlRecord;

// `oprava_povolena`: a row of the accounting year in months 1-12 may be corrected while its month
// is open; opening rows (month 0) and rows of other years follow the flag of month 0.
bool oprava_povolena(const LedgerControlRecord& control, int accounting_year, int row_month, int row_year);

} // namespace morvel::ledger
