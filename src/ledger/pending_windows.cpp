// Openers of ledger windows that are not built yet. Each one moves to its window's own file
// when that window lands.
#include "ledger/ledger_windows.h"
#include "shared/program_frame.h"

namespace morvel::ledger {

void open_monthly_posting(QWidget*, LedgerSession&) { show_not_available(); }
void open_journal_browse(QWidget*, LedgerSession&) { show_not_available(); }
void open_recapitulation(QWidget*, LedgerSession&) { show_not_available(); }
void open_account_balances(QWidget*, LedgerSession&) { show_not_available(); }
void open_address_book(QWidget*, LedgerSession&) { show_not_available(); }

} // namespace morvel::ledger
