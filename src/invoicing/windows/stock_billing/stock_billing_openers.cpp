// "Fakturace skladová", "Zrušení skladové fakturace" and "Odběrná místa" of the main menu; the
// first two check the stock program's files first.
#include "invoicing/core/firm/ledger_files_check.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/invoicing_windows.h"
#include "invoicing/windows/stock_billing/delivery_points_window.h"
#include "invoicing/windows/stock_billing/stock_billing_window.h"
#include "invoicing/windows/stock_billing/stock_cancellation_window.h"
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

void open_stock_cancellation(QWidget* owner, InvoicingSession& session) {
    if (!stock_files_present(session)) return;
    auto* window = owner->findChild<StockCancellationWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new StockCancellationWindow(session, owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->run();
}

void open_delivery_points(QWidget* owner, InvoicingSession& session) {
    auto* window = owner->findChild<DeliveryPointsWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new DeliveryPointsWindow(session, owner);
        window->setWindowFlag(Qt::Window, true);
    }
    window->run();
}

} // namespace morvel::invoicing
