/*
 * Picks the single month-closed flag that decides a row's correction.
 */
#include "ledger/core/browse/correction_rule.h"

#include "ledger/core/control/ledger_control_record.h"

namespace morvel::ledger {

bool oprava_povolena(const LedgerControlRecord& control, int accounting_year, int row_month, int row_year) {
    if (row_year == accounting_year && row_month != 0) return !control.is_month_closed(row_month);
    // With accounting year 2024, a 12/2023 row checks month 0, not 12.
    return !control.is_month_closed(0);
}

} // namespace morvel::ledger
