#include "ledger/main_window/ledger_messages.h"
#include "ledger/saldo/saldo_browse_window.h"
#include "ledger/saldo/saldo_window.h"
#include "saldo_fixture.h"
#include "shared/widgets/date_field.h"
#include "support/xlsx_rows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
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
    // Polled, not waited for: the run lets events through while it reads the journal.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* browse = f.mainWindow.findChild<SaldoBrowseWindow*>();
        if (!browse || !browse->isVisible()) return;
        poll.stop();
        count = browse->findChild<QLabel*>("lbPocetZaznamu")->text();
        restriction = browse->findChild<QLabel*>("lbOmezeni")->text();
        browse->exportWorkbook(workbook);
        browse->reject();
    });
    poll.start(20);
    f.button("Button3")->click();
    EXPECT_EQ(count, "21");
    EXPECT_EQ(restriction, "bez omezení");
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
