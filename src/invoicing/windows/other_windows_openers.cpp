// The windows of the menu's "Různé": the shared address book over the ledger's partners without
// its pick action, and the firm's own bank accounts.
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/bank_accounts_window.h"
#include "invoicing/windows/invoicing_windows.h"
#include "shared/widgets/address_book/address_book_window.h"

namespace morvel::invoicing {

void open_invoicing_address_book(QWidget* owner, InvoicingSession& session) {
    auto* window = owner->findChild<AddressBookWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new AddressBookWindow(owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->open_on(session.ledger.database());
    window->set_choosing(false);
    window->exec();
}

void open_own_bank_accounts(QWidget* owner, InvoicingSession& session) {
    auto* window = owner->findChild<BankAccountsWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new BankAccountsWindow(session, owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->run(false);
}

} // namespace morvel::invoicing
