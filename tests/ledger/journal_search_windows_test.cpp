#include "ledger/windows/browse/journal_browse_window.h"
#include "ledger/windows/browse/journal_filter_window.h"
#include "ledger/windows/browse/journal_search_window.h"
#include "ledger/windows/browse/selection_list_window.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "recap_journal_fixture.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/stoppable_progress.h"
#include "support/test_scope.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct BrowseFixture : test::LedgerJournalFixture {
    QWidget mainWindow;
    JournalBrowseWindow* browse;
    BrowseFixture() {
        session.firmLabel = "Zkušební firma  |  2026  |  FIRMA26";
        add({{3, 2026, 1, 311, 1, 1234.5, {}, {{"Doklad", 10}, {"Kcs", 1234.5}, {"Text", "faktura 10% sleva"}}},
             {3, 2026, 1, 602, 0, {}, 1234.5, {{"Doklad", 10}, {"Kcs", 1234.5}, {"Text", "tržby"}}},
             {4, 2026, 2, 311, 1, 80.0, {}, {{"Doklad", 11}, {"Kcs", 80.0}, {"Text", "faktura Černý"}}},
             {0, 2026, 1, 211, 0, 500.0, {}, {{"Doklad", 1}, {"Kcs", 500.0}, {"Text", "stav"}}}});
        browse = new JournalBrowseWindow(session, &mainWindow);
        browse->show();
    }
    int currentRow() { return browse->journal().value("Pocitadlo").toInt(); }
    template <typename W> void whenShown(const std::function<void(W&)>& act) {
        QTimer::singleShot(0, morvel::test::test_scope(), [this, act] {
            ASSERT_TRUE(test::wait_until([this] {
                W* w = mainWindow.findChild<W*>();
                return w && w->isVisible();
            }));
            act(*mainWindow.findChild<W*>());
        });
    }
    QStringList workTables() { return QDir(session.ledgerFolder).entryList({"F*.db"}, QDir::Files); }
};

QStringList xlsx_rows(const QString& path) {
    const QString script = "import openpyxl,sys\n"
                           "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                           "for r in ws.iter_rows(values_only=True):\n"
                           "    print('|'.join('' if v is None else type(v).__name__ + ':' + str(v) for v in r[:13]))\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(JournalSearchWindow, FindsTheRowAndSaysWhenThereIsNone) {
    BrowseFixture f;
    bool disabledWhenEmpty = false, typedRowSwitchesStart = false;
    f.whenShown<JournalSearchWindow>([&](JournalSearchWindow& w) {
        EXPECT_EQ(w.objectName(), "TForm41");
        EXPECT_EQ(w.windowTitle(), "Hledání položky - " + f.session.firmLabel);
        w.findChild<QRadioButton*>("rbJenDal")->setChecked(true);
        disabledWhenEmpty = !w.findChild<QPushButton*>("btHledej")->isEnabled();
        w.findChild<QRadioButton*>("rbOdKurzoru")->setChecked(true);
        w.findChild<QLineEdit*>("edPocitadlo")->setFocus();
        QTest::keyClicks(w.findChild<QLineEdit*>("edPocitadlo"), "2");
        typedRowSwitchesStart = w.findChild<QRadioButton*>("rbOdZacatku")->isChecked();
        w.findChild<QLineEdit*>("edPocitadlo")->clear();
        w.findChild<QLineEdit*>("edKcs")->setText("1234,5");
        w.findChild<QPushButton*>("btHledej")->click();
    });
    f.browse->findChild<QPushButton*>("btHledat")->click();
    EXPECT_TRUE(disabledWhenEmpty);
    EXPECT_TRUE(typedRowSwitchesStart);
    EXPECT_EQ(f.currentRow(), 2); // the credit row of the amount
    EXPECT_EQ(f.browse->grid()->currentIndex().row(), 1);

    // Again from the cursor: nothing further; the browse stays on row 2.
    auto box = test::answer_next_box();
    f.whenShown<JournalSearchWindow>([&](JournalSearchWindow& w) {
        w.findChild<QRadioButton*>("rbOdKurzoru")->setChecked(true);
        w.findChild<QPushButton*>("btHledej")->click();
    });
    f.browse->findChild<QPushButton*>("btHledat")->click();
    EXPECT_EQ(box->text, "Nebyla nalezena žádná položka.");
    EXPECT_EQ(f.currentRow(), 2);
}

TEST(JournalFilterWindow, FiltersAMonthIntoTheListAndExportsItAsText) {
    BrowseFixture f;
    QString workbook, shownTable, description;
    QList<int> listed;
    bool tableExistedWhileShown = false;
    f.whenShown<JournalFilterWindow>([&](JournalFilterWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Filtr položek - " + f.session.firmLabel);
        w.findChild<QLineEdit*>("edMesicOd")->setText("3");
        w.findChild<QLineEdit*>("edMesicDo")->setText("3");
        auto& list = *f.mainWindow.findChild<SelectionListWindow*>();
        list.openWorkbook = [&](const QString& path) { workbook = path; };
        list.whileShown = [&](SelectionListWindow& l) {
            shownTable = l.rows()->tableName();
            tableExistedWhileShown = f.workTables().size() == 1;
            description = l.findChild<QLabel*>("lbOmezeni")->text();
            for (int r = 0; r < l.rows()->recordCount(); ++r)
                listed << l.rows()->recordAt(r).integer("Pocitadlo");
            l.findChild<QPushButton*>("btExportExcel")->click();
            EXPECT_EQ(l.grid()->currentIndex().row(), 0);
            l.reject();
        };
        w.findChild<QPushButton*>("btFiltruj")->click();
    });
    f.browse->findChild<QPushButton*>("btFiltr")->click();
    EXPECT_EQ(listed, (QList<int>{1, 2}));
    EXPECT_TRUE(tableExistedWhileShown);
    EXPECT_TRUE(shownTable.startsWith('F'));
    EXPECT_EQ(description, "OMEZENÍ: měs: 3-3   ");
    EXPECT_TRUE(f.workTables().isEmpty()); // dropped when the list closed

    ASSERT_FALSE(workbook.isEmpty());
    const QStringList rows = xlsx_rows(workbook);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "str:Poř.č.|str:měs.|str:rok|str:dávka|str:datum|str:doklad|str:SU|str:AU|str:střed|str:výkon|"
                       "str:Kč Má dáti|str:Kč Dal|str:t e x t");
    EXPECT_TRUE(rows[1].startsWith("str:1|str:3|str:2026|str:1|")) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith("|str:1 234,50||str:faktura 10% sleva")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].endsWith("||str:1 234,50|str:tržby")) << rows[2].toStdString();
    QFile::remove(workbook);
}

TEST(JournalFilterWindow, StopLeavesNoWorkTableAndAnUnreadableBoundMakesNone) {
    BrowseFixture f;
    auto box = test::answer_next_box();
    bool stayedOpen = false, listShown = false;
    f.whenShown<JournalFilterWindow>([&](JournalFilterWindow& w) {
        w.findChild<QLineEdit*>("edKcsOd")->setText("-");
        w.findChild<QPushButton*>("btFiltruj")->click();
        stayedOpen = w.isVisible() && f.workTables().isEmpty();
        w.findChild<QLineEdit*>("edKcsOd")->clear();
        f.mainWindow.findChild<SelectionListWindow*>()->whileShown = [&](SelectionListWindow& l) {
            listShown = true;
            l.reject();
        };
        // "Přerušit" pressed as soon as the bar starts.
        QObject::connect(w.progress()->bar(), &QProgressBar::valueChanged, &w,
                         [&w] { w.progress()->stopButton()->click(); });
        w.findChild<QPushButton*>("btFiltruj")->click();
    });
    f.browse->findChild<QPushButton*>("btFiltr")->click();
    EXPECT_TRUE(box->text.contains("Částka")) << box->text.toStdString();
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(listShown);
    EXPECT_TRUE(f.workTables().isEmpty());
}
