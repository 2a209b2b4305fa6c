#include "ledger/windows/browse/journal_browse_window.h"
#include "ledger/windows/browse/journal_correction_window.h"
#include "ledger/windows/check/database_check_window.h"
#include "ledger/windows/check/full_check_window.h"
#include "platform/store/table_cursor.h"
#include "recap_journal_fixture.h"
#include "shared/ui_helpers.h"
#include "support/test_scope.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

QStringList items(QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

TEST(FullCheckWindow, ListsFaultsWithFinalLinesAndPrintsThem) {
    test::LedgerJournalFixture f;
    f.session.firmLabel = "Firma  |  2026  |  FIRMA26";
    f.session.chartLines = {"211000" + QString(20, '.') + "0099Pokladna"};
    f.add({{1, 2026, 1, 211, 0, 10.0, {}, {{"Doklad", 1}}}, {1, 2026, 1, 999, 0, {}, 9.0, {{"Doklad", 1}}}});
    FullCheckWindow w(f.session);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Kontrola dat - Firma  |  2026  |  FIRMA26");
    EXPECT_FALSE(w.findChild<QPushButton*>("btPrimyTisk")->isVisible());
    w.findChild<QPushButton*>("btZkontrolovat")->click();
    EXPECT_EQ(items(w.list(0)), QStringList{"1 krát:  999/000  -  00:  účet"});
    EXPECT_EQ(items(w.list(1)), QStringList{"Měsíc: 1,  doklad: 1"});
    EXPECT_EQ(items(w.list(2)), (QStringList{"", QString(15, ' ') + "BEZ  CHYBY"}));
    EXPECT_TRUE(w.findChild<QPushButton*>("btPrimyTisk")->isVisible());
    EXPECT_TRUE(w.findChild<QPushButton*>("btZpet")->isVisible());

    w.printOptions.output_file = f.temp.file("kontrola.pdf");
    auto question = test::answer_next_box(QMessageBox::Yes);
    w.findChild<QPushButton*>("btPrimyTisk")->click();
    EXPECT_EQ(question->text, "Opravdu vytisknout výsledek na přednastavenou tiskárnu?");
    EXPECT_GT(QFileInfo(w.printOptions.output_file).size(), 0);
}

TEST(FullCheckWindow, DatabaseCheckRepairsBlankAmounts) {
    test::LedgerJournalFixture f;
    f.add({{1, 2026, 1, 211, 0, 10.0, {}}, {1, 2026, 1, 211, 0, 5.0, 5.0}});
    DatabaseCheckWindow w(f.session);
    w.show();
    EXPECT_EQ(w.findChild<QLabel*>("lbPocet")->text(), "1 chyb");
    auto done = test::answer_next_box();
    w.findChild<QPushButton*>("btOpravit")->click();
    EXPECT_EQ(done->text, "Hotovo");
    EXPECT_EQ(w.findChild<QLabel*>("lbPocet")->text(), "0 chyb");
    EXPECT_FALSE(w.findChild<QPushButton*>("btOpravit")->isEnabled());
}

TEST(JournalCorrectionWindow, ChecksOnEveryChangeAndSavesWithCtrlS) {
    test::LedgerJournalFixture f;
    f.session.chartLines = {"211000" + QString(20, '.') + "0099Pokladna"};
    f.session.control.closed_months[5] = true;
    f.add({3, 2026, 2, 211, 0, 100.0, {}, {{"Doklad", 40}, {"Kcs", 100.0}, {"Text", "nákup"}}});
    QWidget mainWindow;
    auto* browse = new JournalBrowseWindow(f.session, &mainWindow);
    browse->show();
    QStringList faultsAfterEmptying, faultsInClosedMonth;
    bool disabled = false, savedByKey = false;
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        ASSERT_TRUE(test::wait_until([&] {
            auto* w = mainWindow.findChild<JournalCorrectionWindow*>();
            return w && w->isVisible();
        }));
        auto& w = *mainWindow.findChild<JournalCorrectionWindow*>();
        EXPECT_EQ(w.faultList()->count(), 0);
        w.findChild<QLineEdit*>("edDoklad")->clear();
        faultsAfterEmptying = items(w.faultList());
        disabled = !w.findChild<QPushButton*>("btUlozit")->isEnabled();
        w.findChild<QLineEdit*>("edDoklad")->setText("41");
        w.findChild<QLineEdit*>("edMesic")->setText("5");
        faultsInClosedMonth = items(w.faultList());
        w.findChild<QLineEdit*>("edMesic")->setText("4");
        w.findChild<QLineEdit*>("edKcsMD")->setText("120,5");
        QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        savedByKey = !w.isVisible();
        if (!savedByKey) w.reject();
    });
    browse->findChild<QAction*>("acUpravit")->trigger();
    EXPECT_TRUE(savedByKey);
    EXPECT_EQ(faultsAfterEmptying, QStringList{"Není zadané číslo dokladu."});
    EXPECT_TRUE(disabled);
    EXPECT_EQ(faultsInClosedMonth, QStringList{"POZOR: tento měsíc je již uzavřený - nelze zapsat !!!"});
    store::Query q = f.db().query("SELECT Doklad, Mesic_zuctovani, Kcs_MD, Kcs FROM Uctovano");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 41);
    EXPECT_EQ(q.value(1).toInt(), 4);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 120.5);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 120.5);
    EXPECT_EQ(browse->journal().value("Doklad").toInt(), 41); // the browse shows the corrected row
}
