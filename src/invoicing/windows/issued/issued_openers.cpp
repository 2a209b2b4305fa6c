// "Fakturace", "Archiv faktur" and "Neskladové položky" of the main menu.
#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/windows/invoicing_windows.h"
#include "invoicing/windows/issued/invoice_archive_window.h"
#include "invoicing/windows/issued/issued_invoice_window.h"
#include "invoicing/windows/issued/non_stock_items_window.h"
#include "shared/core/user_dialogs.h"

#include <QDir>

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

void open_invoice_archive(QWidget* owner, InvoicingSession& session) {
    if (!QDir(pages_folder(session.invoicingFolder())).exists()) {
        inform_user(QStringLiteral("Archiv není vytvořen."));
        return;
    }
    auto* window = owner->findChild<InvoiceArchiveWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new InvoiceArchiveWindow(session, owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->refresh();
    window->exec();
}

} // namespace morvel::invoicing
