#include "ledger/windows/saldo/saldo_openers.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/saldo/receivables_books_window.h"
#include "ledger/windows/saldo/saldo_window.h"

namespace morvel::ledger {

void open_saldo(QWidget* owner, LedgerSession& session) {
    SaldoWindow& window = kept_window<SaldoWindow>(owner, session);
    window.Napln_combo();
    window.exec();
}

void open_receivables_books(QWidget* owner, LedgerSession& session) {
    kept_window<ReceivablesBooksWindow>(owner, session).exec();
}

} // namespace morvel::ledger
