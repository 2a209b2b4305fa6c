// The address book as the ledger opens it: partners of the firm's ledger folder, one window kept
// for the main menu and the journal entry.
#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/main_window/menu_actions.h"
#include "shared/widgets/address_book/address_book_window.h"
#include "shared/widgets/program_frame.h"

#include <QMessageBox>

namespace morvel::ledger {

namespace {

AddressBookWindow& address_book(QWidget* owner, LedgerSession& session, bool choosing) {
    AddressBookWindow* window = find_kept_window<AddressBookWindow>(owner);
    if (!window) {
        QWidget* top = owner;
        while (top && top->parentWidget())
            top = top->parentWidget();
        window = new AddressBookWindow(top);
        window->setWindowFlag(Qt::Window, true);
    }
    window->open_on(session.database());
    window->set_choosing(choosing);
    return *window;
}

} // namespace

void open_address_book(QWidget* owner, LedgerSession& session) {
    if (!session.isOpen()) {
        QMessageBox::information(owner, program_title(), no_firm_text());
        return;
    }
    address_book(owner, session, false).exec();
}

std::optional<int> choose_partner(QWidget* owner, LedgerSession& session) {
    if (!session.isOpen())
        return std::nullopt;
    AddressBookWindow& window = address_book(owner, session, true);
    if (window.exec() != AddressBookWindow::Chosen)
        return std::nullopt;
    const std::optional<qint64> number = window.chosen_number();
    return number ? std::optional<int>(int(*number)) : std::nullopt;
}

} // namespace morvel::ledger
