// What a payroll clerk does on the demonstration firm after computing January's pay: "Zúčtování
// mezd" from the menu posts the month into the ledger, and its document opens with those rows.
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/posting/posting_run_window.h"
#include "platform/store/database.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/print_preview_window.h"
#include "support/checkout_paths.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;

TEST(DemoWagePostingWindow, JanuaryIsPostedFromTheMenuAndItsDocumentShowsTheRowsWritten) {
    test::TempFolder tmp;
    gallery::DemoInstall install{tmp.path(), test::source_dir() + QStringLiteral("/data")};
    payroll::PayrollMainWindow& main = install.payroll();
    payroll::PayrollSession& session = main.session();
    store::Database payroll(session.payroll_folder);
    payroll::NetPayRequest request;
    request.year = session.year;
    request.month = 1;
    request.settings = session.settings;
    request.statutory = session.statutory;
    ASSERT_EQ(payroll::compute_net_pay(payroll, request).outcome, payroll::NetPayResult::Outcome::Done);

    int listed = -1;
    test::on_next_modal([&](QWidget* window) {
        auto* run = qobject_cast<payroll::PostingRunWindow*>(window);
        ASSERT_NE(run, nullptr);
        run->month()->selectAll();
        QTest::keyClicks(run->month(), QStringLiteral("1"));
        QTest::keyClicks(run->document(), QStringLiteral("100"));
        run->start()->setFocus();
        QTest::keyClick(run->start(), Qt::Key_Return);
        listed = run->messages()->count();
        if (window->isVisible()) window->close();
    });
    main.runAction(QStringLiteral("acZuctovaniMezd"));
    EXPECT_EQ(listed, 0);  // the demonstration firm's rules cover every item

    store::Database ledger(session.main_ledger_folder);
    const int written = ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Puvod LIKE 'mzdy%'")).toInt();
    ASSERT_GT(written, 20);
    EXPECT_NEAR(ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_MD) - TOTAL(Kcs_Dal) FROM Uctovano WHERE Puvod LIKE 'mzdy%'")).toDouble(),
                0, 0.001);
    PrintPreviewWindow* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<PrintPreviewWindow*>(w); p && p->isVisible()) preview = p;
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(test::wait_until([&] { return preview->rendering_finished(); }, 10000));
    EXPECT_EQ(preview->laid_out_report().title, QStringLiteral("účetní doklad mzdy"));
    EXPECT_GE(preview->document()->page_count(), 1);
    preview->close();
}
