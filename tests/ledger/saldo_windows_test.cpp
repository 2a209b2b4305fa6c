#include "ledger/main_window/ledger_messages.h"
#include "ledger/windows/saldo/ageing_window.h"
#include "ledger/windows/saldo/saldo_browse_window.h"
#include "ledger/windows/saldo/saldo_window.h"
#include "saldo_fixture.h"
#include "shared/widgets/date_field.h"
#include "support/preview_text.h"
#include "support/xlsx_rows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct SaldoWindowFixture : test::SaldoFixture {
    QWidget mainWindow;
    SaldoWindow* window;
    QStringList told;

    SaldoWindowFixture() {
        session.firmLabel = "Zkušební firma  |  2026  |  FIRMA26";
        window = new SaldoWindow(session, &mainWindow);
        window->findChild<DateField*>("DateTimePicker1")->setDate(DateValue::fromYmd(2026, 12, 31));
        ledger_messages().inform = [this](const QString& text) { told << text; };
    }
    ~SaldoWindowFixture() { reset_ledger_messages(); }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
};

} // namespace

TEST(SaldoWindows, BrowseShowsTheRunAndExportsTheSummaryIntoAWorkbook) {
    SaldoWindowFixture f;
    f.db().exec("INSERT INTO Adresy (Cislo, Radek1, Radek2, Ico) VALUES (5, 'Agro Novák', 'Kouřim', '12345678')");
    f.window->findChild<QRadioButton*>("RadioButton17")->setChecked(true);
    const QString workbook = f.temp.file("saldo.xlsx");
    QString count, restriction;
    QList<double> amounts;
    // Polled, not waited for: the run lets events through while it reads the journal.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* browse = f.mainWindow.findChild<SaldoBrowseWindow*>();
        if (!browse || !browse->isVisible()) return;
        poll.stop();
        count = browse->findChild<QLabel*>("lbPocetZaznamu")->text();
        restriction = browse->findChild<QLabel*>("lbOmezeni")->text();
        // "Kč": an order the table did not have until now
        auto* sort = browse->findChild<QComboBox*>("ComboBox1");
        sort->setCurrentIndex(sort->findText("Kč"));
        emit sort->activated(sort->currentIndex());
        const QAbstractItemModel* grid = browse->findChild<QTableView*>("DBGrid1")->model();
        for (int row = 0; row < grid->rowCount(); ++row)
            amounts << QString(grid->index(row, 4).data().toString()).remove(' ').replace(',', '.').toDouble();
        browse->exportWorkbook(workbook);
        browse->reject();
    });
    poll.start(20);
    f.button("Button3")->click();
    EXPECT_EQ(count, "21");
    EXPECT_EQ(restriction, "bez omezení");
    EXPECT_EQ(amounts.size(), 21);
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end())) << amounts.size();
    EXPECT_LT(amounts.front(), amounts.back());
    const QStringList rows = test::xlsx_rows(workbook, 11);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), "str:Firma|str:IČ|str:Stát|str:Sídlo|str:Číslo faktury|str:PV|str:Měna|str:Fakturováno|"
                            "str:Neuhrazeno|str:Vystaveno|str:Splatno");
    EXPECT_EQ(rows.filter("str:Agro Novák|str:12345678|str:CZ|str:Kouřim|int:102|").size(), 2) << rows.join("\n").toStdString();
    EXPECT_TRUE(f.work_tables("SA").isEmpty());  // both tables of the browse are gone
}

TEST(SaldoWindows, TheListRefusesAnAccountForBothDirectionsAndAccountingOutputsWaitForAMonth) {
    SaldoWindowFixture f;
    f.window->findChild<QLineEdit*>("Edit7")->setText("311");
    f.button("Button11")->click();
    EXPECT_EQ(f.told, QStringList({"Pro zvolený rozsah zpracování nelze zadávat\nomezení pro účet."}));
    EXPECT_FALSE(f.button("Button4")->isEnabled());
    EXPECT_FALSE(f.button("Button5")->isEnabled());
    f.window->Napln_combo();
    EXPECT_EQ(f.window->mesic_zuctovani(), 99);
    f.window->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(6);
    EXPECT_EQ(f.window->mesic_zuctovani(), 7);
    EXPECT_EQ(f.window->findChild<QComboBox*>("ComboBox1")->currentText(), "červenec 2026");
    EXPECT_TRUE(f.button("Button4")->isEnabled());
    EXPECT_TRUE(f.button("Button5")->isEnabled());
    f.window->findChild<QRadioButton*>("RadioButton10")->setChecked(true);
    EXPECT_FALSE(f.button("Button5")->isEnabled());
    f.window->zrusit_omezeni();
    EXPECT_TRUE(f.window->findChild<QLineEdit*>("Edit7")->text().isEmpty());
}

TEST(SaldoWindows, AgeingSumsTheChosenMonthPrintsTheMarkedBandsAndDropsItsTableOnZpet) {
    SaldoWindowFixture f;
    f.window->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(2);
    QStringList issued;
    QString preview, table;
    bool print_hidden_before = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* ageing = f.mainWindow.findChild<AgeingWindow*>();
        if (!ageing || !ageing->isVisible()) return;
        poll.stop();
        EXPECT_EQ(ageing->findChild<QLabel*>("Label2")->text(), "ke konci účetního období:   březen 2026");
        print_hidden_before = ageing->findChild<QPushButton*>("Button4")->isHidden();
        ageing->findChild<QLineEdit*>("Edit1")->setText("321");
        ageing->Button3Click();
        table = ageing->work_table();
        auto* list = ageing->findChild<QListWidget*>("ListBox1");
        for (int i = 0; i < list->count(); ++i) issued << list->item(i)->text();
        EXPECT_EQ(ageing->findChild<QListWidget*>("ListBox2")->item(0)->text().mid(29, 5), "    0");  // 321 left out
        // Only the band a month overdue stays marked: the others are unmarked by the space bar.
        list->setFocus();
        for (int i = 0; i < list->count(); ++i)
            if (i != 2 && ageing_line_marked(list->item(i)->text())) {
                list->setCurrentRow(i);
                QTest::keyClick(list, Qt::Key_Space);
            }
        preview = test::preview_text_of([&] { ageing->findChild<QPushButton*>("Button4")->click(); });
        list->setCurrentRow(2);
        emit list->itemDoubleClicked(list->item(2));
        ageing->findChild<QPushButton*>("Button4")->click();
        ageing->findChild<QPushButton*>("Button1")->click();
    });
    poll.start(20);
    f.button("Button14")->click();
    EXPECT_TRUE(print_hidden_before);
    ASSERT_EQ(issued.size(), 11);
    EXPECT_EQ(issued[1], "po lhůtě do 1 měsíce:            5         500,00 ANO");
    EXPECT_EQ(issued[2], "po lhůtě nad 1 do 2 měsíců:      3         830,00 ANO");
    EXPECT_TRUE(table.startsWith("SS"));
    EXPECT_TRUE(preview.contains("REKAPITULACE  SALDOKONTA  PODLE  LHŮTY  SPLATNOSTI")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("|0|401|Jan Novák||25.2.2026|80,00|34|"));
    EXPECT_TRUE(preview.contains("|830,00||skupina \"po lhůtě nad 1 do 2 měsíců\" celkem:|"));
    EXPECT_FALSE(preview.contains("splatnost neprošla|"));
    EXPECT_EQ(f.told, QStringList({"Nevybrali jste žádný řádek k tisku."}));
    EXPECT_TRUE(f.work_tables("SS").isEmpty());
}

TEST(SaldoWindows, AccountingStateAndListPrintTheChosenMonthAndLeaveNoWorkTable) {
    SaldoWindowFixture f;
    f.window->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(2);
    f.window->findChild<QRadioButton*>("RadioButton6")->setChecked(true);
    const QString state = test::preview_text_of([&] { f.button("Button4")->click(); });
    EXPECT_TRUE(state.contains("ÚČETNÍ  STAV  SALDOKONTA  -  březen 2026")) << state.toStdString();
    EXPECT_TRUE(state.contains("JEN FA NEVYROVNANÉ BEZ VYROVNANÝCH POLOŽEK"));
    EXPECT_TRUE(state.contains("|ODBĚRATEL  7  CELKEM:|"));
    EXPECT_TRUE(state.contains("|311:|1 530,00|"));
    const QString wide = test::preview_text_of([&] { f.button("Button13")->click(); });
    EXPECT_TRUE(wide.contains("|nad 6 do 12 měs.|")) << wide.toStdString();
    const QString list = test::preview_text_of([&] { f.button("Button12")->click(); });
    EXPECT_TRUE(list.contains("ÚČETNÍ  SOUPIS  POHLEDÁVEK  A  DLUHŮ")) << list.toStdString();
    EXPECT_TRUE(list.contains("k  31.03.2026"));
    EXPECT_TRUE(list.contains("obraty za březen 2026"));
    EXPECT_TRUE(f.told.isEmpty());
    EXPECT_TRUE(f.work_tables("SA").isEmpty());
}
