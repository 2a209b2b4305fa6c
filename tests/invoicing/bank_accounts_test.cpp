#include "invoicing/core/tables/invoicing_tables.h"
#include "invoicing/core/tables/own_bank_accounts.h"
#include "invoicing/main_window/invoicing_main_window.h"
#include "invoicing/windows/bank_accounts_window.h"
#include "invoicing_install.h"
#include "platform/store/database.h"
#include "shared/ui_helpers.h"
#include "support/test_scope.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

TEST(OwnBankAccounts, RowsAreAddedChangedAndDeleted) {
    test::TempFolder temp;
    store::Database db(temp.path());
    create_missing_invoicing_tables(db);
    const qint64 first = add_own_bank_account(db);
    add_own_bank_account(db);
    update_own_bank_account(db, {first, "CZ65", 100, "19-123456789012345678901", "Komerční banka"});
    remove_own_bank_account(db, first + 1);
    const QList<OwnBankAccount> accounts = read_own_bank_accounts(db);
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].bankCodeText(), "0100");
    EXPECT_EQ(accounts[0].account, "19-12345678901234567");  // cut to its 20 characters
    EXPECT_EQ(accounts[0].bank, "Komerční banka");
}

TEST(OwnBankAccounts, WindowEditsInTheGridAndChoosesOnlyWhenAsked) {
    test::InvoicingInstall install;
    InvoicingMainWindow w(install.programPath());
    add_own_bank_account(*w.session().db);
    BankAccountsWindow window(w.session(), &w);
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        auto* grid = window.findChild<QTableWidget*>("DBGrid1");
        grid->item(0, 1)->setText("800");
        grid->item(0, 3)->setText("Česká spořitelna");
        EXPECT_TRUE(window.findChild<QPushButton*>("btVybrat")->isVisible());
        window.findChild<QPushButton*>("btVybrat")->click();
    });
    const std::optional<OwnBankAccount> chosen = window.run(true);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->bankCodeText(), "0800");
    EXPECT_EQ(read_own_bank_accounts(*w.session().db).first().bank, "Česká spořitelna");

    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        EXPECT_FALSE(window.findChild<QPushButton*>("btVybrat")->isVisible());
        window.reject();
    });
    EXPECT_FALSE(window.run(false).has_value());
}

TEST(OwnBankAccounts, EnterTypesIntoAnOpenCellAndOtherwisePicksTheRow) {
    test::InvoicingInstall install;
    InvoicingMainWindow w(install.programPath());
    add_own_bank_account(*w.session().db);
    add_own_bank_account(*w.session().db);
    BankAccountsWindow window(w.session(), &w);
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        auto* grid = window.findChild<QTableWidget*>("DBGrid1");
        test::show_active(&window);
        grid->setCurrentCell(1, 1);
        // Keys go where the keyboard sends them: the grid or the editor open in its cell.
        const auto key = [](Qt::Key k, char c = 0) { QTest::keyClick(QApplication::focusWidget(), k, Qt::NoModifier, c); };
        if (QApplication::focusWidget() != grid) {
            ADD_FAILURE() << "the grid has no focus";
            return window.reject();
        }
        for (const char c : {'8', '0', '0'}) key(Qt::Key(c), c);
        key(Qt::Key_Return);  // commits, goes on to "Účet"
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(grid->currentColumn(), 2);
        key(Qt::Key_Escape);  // leaves the cell, not the window
        EXPECT_TRUE(window.isVisible());
        key(Qt::Key_Return);
        if (window.isVisible()) window.reject();  // Enter did not pick
    });
    const std::optional<OwnBankAccount> chosen = window.run(true);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->bankCodeText(), "0800");
    EXPECT_EQ(chosen->id, read_own_bank_accounts(*w.session().db).last().id);
}
