// "Fakturace" and "Neskladové položky" of the main menu.
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/invoicing_windows.h"
#include "invoicing/windows/issued/issued_invoice_window.h"
#include "invoicing/windows/issued/non_stock_items_window.h"

namespace morvel::invoicing {

void open_issued_invoice(QWidget* owner, InvoicingSession& session) {
    auto* window = owner->findChild<IssuedInvoiceWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new IssuedInvoiceWindow(session, owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->run();
}

void open_non_stock_items(QWidget* owner, InvoicingSession& session) {
    auto* window = owner->findChild<NonStockItemsWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new NonStockItemsWindow(session, owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->run(false);
}

} // namespace morvel::invoicing
