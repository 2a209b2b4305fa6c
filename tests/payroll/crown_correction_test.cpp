// Correcting the crowns of the fixed items row after row from the keyboard.
#include "payroll/core/fixed/crown_correction.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/fixed/crown_correction_window.h"
#include "payroll/windows/fixed/fixed_items_window.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/../payroll/payroll_install.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Benefits in column 7, deductions in 13 whose name allows amounts below zero.
struct Crowns {
    // Declared before main, so it is built first and, as members are destroyed in reverse order,
    // still there while the main window goes down.
    test::PayrollInstall install;
    std::unique_ptr<PayrollMainWindow> main;
    Crowns() {
        store::Database db(install.firm.payrollFolder());
        db.exec("UPDATE Ridici SET text = 'vratka ---' WHERE Sloupec = 13");
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (1, 'Novák', 'Jan'), (2, 'Malá', 'Eva')");
        // Inserted in neither of the two orders. By column and then employee they read 2500, 100,
        // 300, which is what crowns() returns and the grid shows before an edit.
        db.exec("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs) VALUES (2, 7, 100), (1, 13, 300), (1, 7, 2500)");
        main = std::make_unique<PayrollMainWindow>(install.programPath());
    }
    QList<qint64> crowns() {
        QList<qint64> list;
        store::Database db(install.firm.payrollFolder());
        for (const CrownRow& r : crown_rows(db, CrownOrder::ColumnEmployee)) list << r.crowns;
        return list;
    }
    // Types into the focused grid cell as the keyboard does and ends with Enter.
    void type(const QString& text, QWidget* grid) {
        // Looked up anew for each key, because the focus can move from the grid to a cell editor
        // once typing starts. With nothing focused the keys go to the grid.
        const auto focused = [grid] { return QApplication::focusWidget() ? QApplication::focusWidget() : grid; };
        for (const QChar ch : text) QTest::keyClick(focused(), ch.toLatin1());
        QTest::keyClick(focused(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

} // namespace

TEST(CrownCorrection, RowsInEitherOrderAndOnlyWholeCrownsWritten) {
    Crowns c;
    store::Database db(c.install.firm.payrollFolder());
    QList<std::pair<int, int>> order;
    for (const CrownRow& r : crown_rows(db, CrownOrder::EmployeeColumn)) order << std::pair{r.employee, r.column};
    EXPECT_EQ(order, (QList<std::pair<int, int>>{{1, 7}, {1, 13}, {2, 7}}));
    // The same record serves all cases. The sign rule follows the column name passed in, not the
    // record's own column, so -50 can be taken here under "vratka ---" though the item is in
    // column 7.
    const qint64 benefit = crown_rows(db, CrownOrder::ColumnEmployee).first().id;  // employee 1, column 7
    struct Case {
        QString typed, column_name;
        bool written;
    };
    // The cases build on one another: 2600 is stored, -50 is refused and leaves 2600, then -50 is
    // stored under the other name, three refusals leave it, and 999999 replaces it once its blanks
    // are trimmed. Six digits pass and seven do not.
    const Case cases[] = {{"2600", "dávky", true},   {"-50", "dávky", false}, {"-50", "vratka ---", true},
                          {"", "dávky", false},      {"12,5", "dávky", false}, {"1234567", "dávky", false},
                          {" 999999 ", "dávky", true}};
    for (const Case& k : cases) {
        const qint64 before = db.scalar("SELECT Kcs FROM Fixni WHERE Pocitadlo = ?", {benefit}).toLongLong();
        if (k.written) EXPECT_EQ(correct_crowns(db, benefit, k.typed, k.column_name), k.typed.trimmed().toLongLong());
        else EXPECT_THROW(correct_crowns(db, benefit, k.typed, k.column_name), ActionError) << k.typed.toStdString();
        const qint64 after = db.scalar("SELECT Kcs FROM Fixni WHERE Pocitadlo = ?", {benefit}).toLongLong();
        EXPECT_EQ(after, k.written ? k.typed.trimmed().toLongLong() : before) << k.typed.toStdString();
    }
    EXPECT_THROW(correct_crowns(db, 999, "10", "dávky"), ActionError);
}

TEST(CrownCorrection, TypedOverRowAfterRowFromTheKeyboard) {
    Crowns c;
    ASSERT_TRUE(c.main->session().open);
    CrownCorrectionWindow w;
    w.load(c.main->session(), CrownOrder::ColumnEmployee);
    w.show();
    w.activateWindow();
    // type() sends keys to the application's focus widget, and there is none to rely on until the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableWidget* grid = w.grid();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, CrownCorrectionWindow::crowns_column)->text(), "2 500");
    EXPECT_EQ(grid->currentColumn(), CrownCorrectionWindow::crowns_column);
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable) << "only the crowns";

    c.type("2600", grid);  // written, and on to the next item
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->item(0, CrownCorrectionWindow::crowns_column)->text(), "2 600");
    c.type("-50", grid);  // a benefit column does not take it
    EXPECT_TRUE(c.install.said.contains("Zápornou částku lze zadat jen ve sloupci, v jehož názvu je ---."))
        << c.install.said.join('\n').toStdString();
    // The refused text is gone from the cell and the row does not move on, so the clerk can type
    // again.
    EXPECT_EQ(grid->item(1, CrownCorrectionWindow::crowns_column)->text(), "100");
    EXPECT_EQ(grid->currentRow(), 1);
    QTest::keyClick(grid, Qt::Key_Return);  // Enter on an amount not being typed goes on
    EXPECT_EQ(grid->currentRow(), 2);
    c.type("-50", grid);
    // The third row is column 13, whose name holds ---, so the -50 refused for column 7 is stored
    // here.
    EXPECT_EQ(c.crowns(), (QList<qint64>{2600, 100, -50}));

    w.order()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the signal
    // is emitted by hand.
    emit w.order()->activated(1);
    // By employee the rows are now (1, 7), (1, 13), (2, 7): the item just edited moved from row 2
    // to row 1.
    EXPECT_EQ(grid->item(0, 0)->text(), "1");
    EXPECT_EQ(grid->item(1, 1)->text(), "13");
    EXPECT_EQ(grid->currentRow(), 1) << "the current item stays current";
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST(CrownCorrection, OpenedFromTheFixedItemsListInItsOrder) {
    Crowns c;
    ASSERT_TRUE(c.main->session().open);
    FixedItemsWindow list;
    list.load(c.main->session());
    list.show();
    int shownOrder = -1, shownRows = -1;
    // Queued before the click because it has to run while click() is still inside the opened
    // window; the checks after click() rely on values set here.
    QTimer::singleShot(0, &list, [&] {
        CrownCorrectionWindow& w = list.crownWindow();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        shownOrder = w.order()->currentIndex();
        shownRows = w.grid()->rowCount();
        w.grid()->setCurrentCell(0, CrownCorrectionWindow::crowns_column);
        c.type("700", w.grid());
        QTest::keyClick(w.grid(), Qt::Key_Escape);
    });
    list.findChild<QPushButton*>("btHromadnaOprava")->click();
    EXPECT_EQ(shownOrder, 0);
    EXPECT_EQ(shownRows, 3);
    EXPECT_EQ(c.crowns().first(), 700);
    EXPECT_EQ(list.model()->data(list.model()->index(0, 3)).toString(), "700,00") << "the list shows the change";
}
