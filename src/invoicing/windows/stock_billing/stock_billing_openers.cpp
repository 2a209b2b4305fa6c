// "Fakturace skladová" of the main menu: the stock program's files are checked first.
#include "invoicing/core/firm/ledger_files_check.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/invoicing_windows.h"
#include "invoicing/windows/stock_billing/stock_billing_window.h"
#include "shared/core/user_dialogs.h"

namespace morvel::invoicing {

namespace {

bool stock_files_present(const InvoicingSession& session) {
    const QString missing = missing_stock_files_text(session.ledger.stockFolder);
    if (missing.isEmpty()) return true;
    warn_user(missing);
    return false;
}

} // namespace

void open_stock_billing(QWidget* owner, InvoicingSession& session) {
    if (!stock_files_present(session)) return;
    auto* window = owner->findChild<StockBillingWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new StockBillingWindow(session, owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->run();
}

} // namespace morvel::invoicing
