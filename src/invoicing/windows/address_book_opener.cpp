// The shared address book over the ledger's partners, opened from the invoicing menu without
// its pick action.
#include "invoicing/core/invoicing_session.h"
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

} // namespace morvel::invoicing
