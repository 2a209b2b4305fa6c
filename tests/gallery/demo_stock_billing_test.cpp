// The demonstration firm's stock billing and late-payment interest as a clerk meets them: January's
// sales of goods bill and post balanced, and the journal holds late payments to charge.
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "invoicing/core/interest/late_payments.h"
#include "invoicing/core/stock_billing/stock_billing_selection.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "invoicing/core/stock_billing/stock_invoices.h"
#include "invoicing/main_window/invoicing_main_window.h"
#include "platform/store/database.h"
#include "stock/core/control/stock_control_record.h"
#include "support/checkout_paths.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

TEST(DemoStockBilling, JanuarysSalesBillPerCustomerAndPostBalancedAndLatePaymentsWait) {
    test::TempFolder tmp;
    gallery::DemoInstall install{tmp.path(), morvel::test::source_dir() + QStringLiteral("/data")};
    InvoicingSession& session = static_cast<InvoicingMainWindow&>(install.invoicing()).session();
    const StockRates rates{session.ledger.vat.basic, session.ledger.vat.reduced1};

    store::Database stock(session.ledger.stockFolder);
    const auto control = stock::StockControlRecord::load(stock::stock_control_path(session.ledger.stockFolder));
    const auto lines = select_stock_billing(stock, control, {1, {}});
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 12);  // the twelve goods sold in January
    EXPECT_TRUE(lines_at_other_rates(*lines, rates).isEmpty());
    const QList<StockInvoice> invoices = build_stock_invoices(*lines, session.stock, rates, session.stock.next_number);
    ASSERT_EQ(invoices.size(), 3);
    StockPostingSetup setup;
    setup.month = 1;
    setup.year = session.year();
    setup.rates = rates;
    setup.vat_account = session.ledger.control.vat_account;
    for (const StockInvoice& inv : invoices) {
        double debit = 0, credit = 0;
        for (const ledger::JournalRow& row : stock_invoice_rows(inv, session.stock, setup, 1)) {
            debit += row.value("Kcs_MD").toDouble();
            credit += row.value("Kcs_Dal").toDouble();
        }
        EXPECT_GT(debit, 0);
        EXPECT_NEAR(debit, credit, 0.0001) << inv.customer;
    }

    const auto late = late_payments(session.ledger.database(), {});
    ASSERT_TRUE(late);
    EXPECT_GE(late->size(), 2);
}
