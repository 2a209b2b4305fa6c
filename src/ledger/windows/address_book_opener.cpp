// The address book as the ledger's main menu opens it: partners of the firm's ledger folder.
#include "ledger/core/ledger_session.h"
#include "ledger/ledger_windows.h"
#include "ledger/main_window/menu_actions.h"
#include "shared/address_book/address_book_window.h"
#include "shared/program_frame.h"

#include <QMessageBox>

namespace morvel::ledger {

void open_address_book(QWidget* owner, LedgerSession& session) {
    if (!session.isOpen()) {
        QMessageBox::information(owner, program_title(), no_firm_text());
        return;
    }
    auto* window =
        owner ? owner->findChild<AddressBookWindow*>(QStringLiteral("TFAdresy"), Qt::FindDirectChildrenOnly)
              : nullptr;
    if (!window) {
        window = new AddressBookWindow(owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->open_on(session.database());
    window->set_choosing(false);
    window->exec();
}

} // namespace morvel::ledger
