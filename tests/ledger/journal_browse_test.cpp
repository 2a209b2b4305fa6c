#include "ledger/core/browse/correction_rule.h"
#include "ledger/windows/browse/journal_browse_window.h"
#include "ledger/core/browse/journal_sort_orders.h"
#include "ledger/windows/browse/new_journal_browse_window.h"
#include "ledger/windows/ledger_windows.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "recap_journal_fixture.h"
#include "support/test_scope.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

QVariantHash cols(const QString& date, int document, int centre, int output, double kcs) {
    return {{"Datum_Zuctovani", date}, {"Doklad", document}, {"St", centre}, {"Vykon", output}, {"Kcs", kcs}};
}

// Five rows that each index puts in its own order.
void add_order_rows(test::LedgerJournalFixture& f) {
    f.add({{2, 2026, 3, 501, 0, 300.0, {}, cols("2026-02-20", 50, 2, 7, 300)},
           {1, 2026, 2, 602, 1, {}, 100.0, cols("2026-01-25", 10, 1, 5, 100)},
           {12, 2025, 1, 211, 0, 500.0, {}, cols("2025-12-31", 90, 0, 8, 500)},
           {1, 2026, 1, 501, 0, 50.0, {}, cols("2026-01-30", 5, 1, 9, 50)},
           {2, 2026, 1, 211, 0, {}, 400.0, cols("2026-02-10", 70, 0, 2, 400)}});
}

int column_of(const store::TableModel& model, const QString& label) {
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == label) return c;
    return -1;
}

QList<int> row_numbers(const store::TableModel& model) {
    QList<int> numbers;
    for (int r = 0; r < model.rowCount(); ++r)
        numbers << model.index(r, 0).data(Qt::EditRole).toInt();
    return numbers;
}

int current_row_number(JournalBrowseWindow& w) {
    return w.journal().value("Pocitadlo").toInt();
}

} // namespace

TEST(JournalBrowse, EachOrderOfTheListWalksItsIndexAndKeepsTheCurrentRow) {
    test::LedgerJournalFixture f;
    add_order_rows(f);
    JournalBrowseWindow w(f.session);
    w.show();
    EXPECT_EQ(w.objectName(), "TForm13");
    EXPECT_EQ(current_row_number(w), 5); // shown on the last row
    EXPECT_EQ(w.findChild<QLabel*>("lbPocetZaznamu")->text(), "5 záznamů");

    struct Case {
        int item;
        QString text, index;
        QList<int> rows;
    };
    const Case cases[] = {
        {0, "netřídit", "", {1, 2, 3, 4, 5}},
        {1, "měs-dávka", "By_Tr1", {3, 4, 2, 5, 1}},
        {2, "měs-zúčtováno", "By_Tr2", {3, 2, 4, 5, 1}},
        {3, "měs-doklad", "By_Tr3", {3, 4, 2, 1, 5}},
        {4, "měs-SU-AU-stř-výk", "By_Tr5", {3, 4, 2, 5, 1}},
        {5, "SU-AU-stř-měs-dokl", "By_Tr4", {3, 5, 4, 1, 2}},
        {6, "SU-AU-stř-výk", "By_Tr6", {5, 3, 4, 1, 2}},
        {7, "měs-SU-AU-Kč", "By_Tr7", {3, 4, 2, 5, 1}},
        {8, "SU-AU-Kč", "By_Tr8", {5, 3, 4, 1, 2}},
        {9, "měs-Kč", "By_Tr9", {3, 4, 2, 1, 5}},
        {10, "Kč", "By_Tr10", {4, 2, 1, 5, 3}},
    };
    auto* list = w.findChild<QComboBox*>("cbTrideni");
    ASSERT_EQ(list->count(), 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(list->itemText(c.item), c.text);
        list->setCurrentIndex(c.item);
        emit list->activated(c.item);
        EXPECT_EQ(w.journal().indexName(), c.index);
        EXPECT_EQ(row_numbers(*w.model()), c.rows);
        EXPECT_EQ(current_row_number(w), 5);
        EXPECT_EQ(w.grid()->currentIndex().row(), c.rows.indexOf(5));
    }
}

TEST(JournalBrowse, EveryShowGoesToTheLastRowThenToRowOrderWithTheCountOfThatMoment) {
    test::LedgerJournalFixture f;
    add_order_rows(f);
    JournalBrowseWindow w(f.session);
    w.show();
    auto* list = w.findChild<QComboBox*>("cbTrideni");
    list->setCurrentIndex(10);
    emit list->activated(10);
    w.grid()->setCurrentIndex(w.model()->index(0, 0));
    w.hide();

    f.add({3, 2026, 1, 221, 0, 1.0, {}}); // another program appends meanwhile
    w.show();
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(w.journal().indexName(), "");
    EXPECT_EQ(w.model()->rowCount(), 6);
    EXPECT_EQ(current_row_number(w), 3); // the last row of the amount order that was in force
    EXPECT_EQ(w.findChild<QLabel*>("lbPocetZaznamu")->text(), "6 záznamů");
    w.hide();
    w.show();
    EXPECT_EQ(current_row_number(w), 6);
    EXPECT_EQ(w.findChild<QLabel*>("lbPocetZaznamu")->text(), "6 záznamů");

    f.add({3, 2026, 1, 221, 0, 2.0, {}});
    EXPECT_EQ(w.findChild<QLabel*>("lbPocetZaznamu")->text(), "6 záznamů"); // taken only on show
    EXPECT_EQ(journal_count_text(1234567), "1 234 567 záznamů");
    EXPECT_EQ(journal_count_text(0), "0 záznamů");
}

TEST(JournalBrowse, UnsetAndOldDatesShowEmptyAndAmountsAreGrouped) {
    test::LedgerJournalFixture f;
    f.add({1,
           2026,
           1,
           311,
           0,
           1234567.5,
           {},
           {{"Datum_Zuctovani", "2026-01-15"},
            {"Datum_vystaveni", "1899-12-30"}, // day zero: no date
            {"DATUM_PD", "1899-05-01"},
            {"Datum_Zdanitelneho_plneni", "1900-01-01"},
            {"KH_POMER", true},
            {"Cfa", 20260017.0}}});
    JournalBrowseWindow w(f.session);
    w.show();
    const store::TableModel& m = *w.model();
    auto text = [&](const QString& label) { return m.index(0, column_of(m, label)).data().toString(); };
    EXPECT_EQ(text("datum"), "15.1.2026");
    EXPECT_EQ(text("datum vystavení"), "");
    EXPECT_EQ(text("datum splatnosti"), ""); // blank
    EXPECT_EQ(text("Přijetí dokl."), "");
    EXPECT_EQ(text("datum zdan.plnění"), "1.1.1900");
    EXPECT_EQ(text("Kč  Má  dáti"), "1 234 567,50");
    EXPECT_EQ(text("Kč  Dal"), "");
    EXPECT_EQ(text("KH poměr"), "Ano");
    EXPECT_EQ(text("číslo  faktury"), "20260017");
    EXPECT_EQ(column_of(m, "Kcs"), -1);
    EXPECT_EQ(m.columnCount(), 45);
}

TEST(JournalBrowse, CorrectionFollowsTheClosureOfTheRowsMonth) {
    struct Case {
        QList<int> closed;
        int month, year;
        bool allowed;
    };
    const Case cases[] = {
        {{}, 3, 2026, true},  {{3}, 3, 2026, false}, {{0}, 3, 2026, true}, {{0}, 0, 2026, false},
        {{3}, 0, 2026, true}, {{0}, 3, 2025, false}, {{3}, 3, 2025, true}, {{12}, 12, 2026, false},
    };
    for (const Case& c : cases) {
        LedgerControlRecord control;
        for (int m : c.closed)
            control.closed_months[m] = true;
        EXPECT_EQ(oprava_povolena(control, 2026, c.month, c.year), c.allowed) << c.month << "/" << c.year;
    }
}

TEST(JournalBrowse, UpravitOpensTheCorrectionOnlyWhereOfferedAndAllowed) {
    test::LedgerJournalFixture f;
    f.session.control.closed_months[2] = true;
    f.add({{1, 2026, 1, 211, 0, 1.0, {}}, {2, 2026, 1, 211, 0, 1.0, {}}, {5, 2025, 1, 211, 0, 1.0, {}}});
    JournalBrowseWindow w(f.session);
    int corrections = 0;
    w.openCorrection = [&] { ++corrections; };
    auto* upravit = w.findChild<QAction*>("acUpravit");
    auto double_click = [&](int row) {
        w.grid()->setCurrentIndex(w.model()->index(row, 0));
        emit w.grid()->doubleClicked(w.model()->index(row, 0));
    };

    w.show(); // from the journal entry: offered
    EXPECT_TRUE(w.findChild<QToolButton*>("btUpravit")->isVisible());
    double_click(1); // month 2 closed
    EXPECT_FALSE(upravit->isEnabled());
    EXPECT_EQ(corrections, 0);
    double_click(0);
    EXPECT_TRUE(upravit->isEnabled());
    EXPECT_EQ(corrections, 1);
    double_click(2); // another year follows month 0, which is open
    EXPECT_EQ(corrections, 2);
    w.hide();

    w.setCorrectionOffered(false); // as the main menu shows it
    w.useRowOrder();
    w.show();
    EXPECT_FALSE(w.findChild<QToolButton*>("btUpravit")->isVisible());
    double_click(0);
    EXPECT_EQ(corrections, 2);
}

TEST(JournalBrowse, MainMenuShowsRowOrderWithoutCorrectionAndOffersItAgainAfterwards) {
    test::LedgerJournalFixture f;
    add_order_rows(f);
    QWidget main_window;
    JournalBrowseWindow& w = *new JournalBrowseWindow(f.session, &main_window);
    w.useRowOrder();
    w.journal();
    w.model()->setIndex("By_Tr10");
    bool shown_hidden = false;
    QString order_while_shown = "?";
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        shown_hidden = !w.findChild<QToolButton*>("btUpravit")->isVisible();
        order_while_shown = w.journal().indexName();
        w.reject();
    });
    open_journal_browse(&main_window, f.session);
    EXPECT_TRUE(shown_hidden);
    EXPECT_EQ(order_while_shown, "");
    EXPECT_TRUE(w.findChild<QAction*>("acUpravit")->isVisible());
    EXPECT_EQ(&ledger_journal(&main_window, f.session), &w.journal()); // one cursor for the program
}

TEST(JournalBrowse, NewStyleBrowseShowsTheJournalWhileShownAndLetsItGo) {
    test::LedgerJournalFixture f;
    f.session.firmLabel = "Zkušební firma s.r.o.  |  2026  |  FIRMA26";
    add_order_rows(f);
    NewJournalBrowseWindow w(f.session);
    w.show();
    EXPECT_EQ(w.objectName(), "TForm188");
    EXPECT_EQ(w.windowTitle(), "Prohlížení účetních záznamů - Zkušební firma s.r.o.  |  2026  |  FIRMA26");
    const auto* model = qobject_cast<const store::TableModel*>(w.findChild<QTableView*>()->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(row_numbers(*model), QList<int>({1, 2, 3, 4, 5}));  // stored order
    EXPECT_EQ(w.findChild<QLabel*>("lbPocet")->text(), "Účetních položek: 5");
    w.hide();
    EXPECT_EQ(w.findChild<QTableView*>()->model(), nullptr);
}

TEST(JournalBrowse, GridFollowsTheCursorAfterTheSearchAndTheCorrection) {
    test::LedgerJournalFixture f;
    add_order_rows(f);
    JournalBrowseWindow w(f.session);
    w.show();
    auto* list = w.findChild<QComboBox*>("cbTrideni");
    list->setCurrentIndex(10);
    emit list->activated(10); // amounts: 4, 2, 1, 5, 3
    w.openSearch = [&] { w.journal().locate({"Pocitadlo"}, {2}); };
    w.findChild<QPushButton*>("btHledat")->click();
    EXPECT_EQ(w.grid()->currentIndex().row(), 1);

    w.openCorrection = [&] {
        w.journal().setValue("Kcs", 1000.0);
        w.journal().post();
    };
    w.findChild<QAction*>("acUpravit")->trigger();
    EXPECT_EQ(row_numbers(*w.model()), (QList<int>{4, 1, 5, 3, 2}));
    EXPECT_EQ(w.grid()->currentIndex().row(), 4);
    EXPECT_EQ(current_row_number(w), 2);
}
