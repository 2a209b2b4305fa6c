#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/submissions/employee/ozuspoj_file.h"
#include "payroll/core/submissions/employee/submission_log.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll/windows/submissions/employee/employee_submission_page.h"
#include "payroll/windows/submissions/employee/vpdpp_window.h"
#include "payroll_install.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/output_groups.h"
#include "support/checkout_paths.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// The payroll program on a firm with two cards, the shipped groups and an outputs folder of the
// test's own.
struct SubmissionDesk {
    SubmissionDesk() {
        kept_outputs = module_state().outputs_folder;
        kept_templates = module_state().templates_folder;
        module_state().outputs_folder = outputs;
        module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
        store::Database db(install.firm.payrollFolder());
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, rc, narozen, pomer_od, CSSZ114) VALUES "
                "(4, 'Dvořák', 'Karel', '800101/1234', '1980-01-01', '2026-01-05', '150375'),"
                " (5, 'Malá', 'Eva', '855315/0001', '1985-03-15', '2026-01-05', '')");
        const QString ini = statutory_file_path(install.firm.payrollFolder());
        write_ini_value(ini, "CSSZ", "cssz_okres", "711");
        write_ini_value(ini, "CSSZ", "cssz_vs", "1234567890");
        list.load(main.session());
        page = list.submissionsPage();
    }
    ~SubmissionDesk() {
        module_state().outputs_folder = kept_outputs;
        module_state().templates_folder = kept_templates;
    }
    QWidget* choose(int row) {
        OutputGroupWindow& group = page->groupWindow();
        if (!group.isVisible()) {
            group.prepare(QStringLiteral("pracovnici_epodani"), QStringLiteral("Nové ePodání"));
            group.show();
        }
        group.list()->setCurrentRow(row);
        group.choose_row(row);
        return group.embedded();
    }
    void create(QWidget* window) {
        install.told.clear();
        auto* button = window->findChild<QPushButton*>(window->objectName() == "TForm175" ? "acVytvor" : "acVytvorit");
        ASSERT_NE(button, nullptr);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
    }
    QStringList files() const { return QDir(outputs).entryList(QDir::Files); }

    test::PayrollInstall install;
    QString outputs = install.temp.mkdir(QStringLiteral("Vystupy"));
    PayrollMainWindow main{install.programPath()};
    EmployeeListWindow list;
    EmployeeSubmissionPage* page = nullptr;
    QString kept_outputs, kept_templates;
};

} // namespace

// From the list's page "e-Podání": the group of seven, an ONZ written for the current card with
// its date typed, seen in the log, and a log row deleted with its file kept.
TEST(EmployeeSubmissionWindows, TheClerkWritesAnOnzAndSeesItLogged) {
    SubmissionDesk d;
    ASSERT_NE(d.list.current(), nullptr);
    EXPECT_EQ(d.list.current()->number, 4);
    OutputGroupWindow& group = d.page->groupWindow();
    group.prepare(QStringLiteral("pracovnici_epodani"), QStringLiteral("Nové ePodání"));
    QStringList forms;
    for (int row = 0; row < group.list()->count(); ++row) {
        group.choose_row(row);
        forms << group.embedded()->objectName();
    }
    EXPECT_EQ(forms, (QStringList{"TForm185", "TForm186", "TForm182", "TForm171", "TForm178", "TForm175", "TForm139"}));

    QWidget* onz = d.choose(0);
    auto* date = onz->findChild<QLineEdit*>("scPlatnostKeDni");
    EXPECT_FALSE(date->isEnabled());
    onz->findChild<QRadioButton*>("scTypPodani5")->click();  // 9 - vznik příslušnosti
    ASSERT_TRUE(date->isEnabled());
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, "1.3.2026");
    d.create(onz);
    ASSERT_EQ(d.install.told.value(0), "Soubor uložen do složky " + QDir::toNativeSeparators(d.outputs))
        << d.install.told.join('\n').toStdString() << d.install.errors.join('\n').toStdString();
    ASSERT_EQ(d.files().size(), 1);
    EXPECT_TRUE(d.files().first().startsWith("ONZ_")) << d.files().first().toStdString();
    EXPECT_TRUE(d.files().first().endsWith("_Dvořák Karel_4.xml")) << d.files().first().toStdString();
    ASSERT_EQ(d.page->rows().size(), 1);
    EXPECT_EQ(d.page->rows().first().type, 9);
    EXPECT_EQ(d.page->rows().first().valid_on, QDate(2026, 3, 1));
    EXPECT_EQ(d.page->grid()->item(0, 6)->text(), "ONZ");
    QFile file(QDir(d.outputs).filePath(d.files().first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("<job fro=\"1975-03-15\"")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("act=\"9\" fro=\"2026-03-01\"")) << bytes.toStdString();

    d.install.answer = true;
    d.page->deleteRow();
    EXPECT_EQ(d.install.asked.value(0), "Smazat záznam? (Vygenerovaný XML soubor bude zachován.)");
    EXPECT_TRUE(d.page->rows().isEmpty());
    EXPECT_EQ(d.files().size(), 1);
}

// The other six from their windows: ELDP and NEMPRI25 with the chosen kind, HZUPN as composed,
// the register refused with nobody marked and written for the marked card, and the discount
// notice remembering its inputs.
TEST(EmployeeSubmissionWindows, EachSubmissionWritesItsFile) {
    SubmissionDesk d;
    d.create(d.choose(1));
    EXPECT_EQ(d.install.told.value(0), "Soubor uložen do složky " + QDir::toNativeSeparators(d.outputs))
        << d.install.told.join('\n').toStdString();
    QWidget* nempri = d.choose(3);
    nempri->findChild<QRadioButton*>("scDruhDavky3")->click();
    d.create(nempri);
    EXPECT_EQ(d.install.told.value(0), "Soubor uložen do složky: " + QDir::toNativeSeparators(d.outputs));
    d.create(d.choose(2));
    EXPECT_EQ(d.install.told.value(0), "Uloženo do složky: " + QDir::toNativeSeparators(d.outputs) + ".");
    d.create(d.choose(4));
    EXPECT_EQ(d.install.told.value(0), "Uloženo do složky " + QDir::toNativeSeparators(d.outputs) + ".");
    EXPECT_EQ(d.files().size(), 4);
    QStringList kinds;
    for (const SubmissionLogRow& r : d.page->rows()) kinds << r.kind;
    EXPECT_EQ(kinds, (QStringList{"HZUPN", "NEMPRI20", "NEMPRI25", "ELDP"}));
    for (const QString& name : d.files())
        if (name.startsWith("NEMPRI25")) {
            QFile f(QDir(d.outputs).filePath(name));
            f.open(QIODevice::ReadOnly);
            EXPECT_TRUE(f.readAll().contains("<druhDavky>OPP</druhDavky>"));
        }

    QWidget* vpdpp = d.choose(5);
    vpdpp->findChild<QRadioButton*>("scRozsah1")->click();
    d.create(vpdpp);
    EXPECT_TRUE(d.install.told.value(0).startsWith("Není označen žádný pracovník.")) << d.install.told.join('\n').toStdString();
    EXPECT_EQ(d.files().size(), 4);
    store::Database db(d.install.firm.payrollFolder());
    db.createTable(month_table_layout("Listin", 1));
    db.exec("INSERT INTO Listin01 (Mesic, Cislo_pracovnika, Modul, Hodnota) VALUES (1, 5, 6, 2500)");
    d.list.setCurrentRow(1);
    d.list.toggleMark();
    vpdpp->findChild<QSpinBox*>("scMesicDpp")->setValue(1);
    d.create(vpdpp);
    EXPECT_EQ(d.install.told.value(0), "Soubor vytvořen do složky " + QDir::toNativeSeparators(d.outputs) + ".")
        << d.install.told.join('\n').toStdString();
    EXPECT_TRUE(d.files().contains("VPDPP_více_záznamů.xml"));

    QWidget* notice = d.choose(6);
    EXPECT_EQ(notice->findChild<QLineEdit*>("scEmail")->text(), "@");
    auto* code = notice->findChild<QLineEdit*>("scKod");
    // The office's code and symbol may be left empty on the way; the notice asks for them.
    EXPECT_EQ(test::held_when_left_empty(notice->window(), {"scKod", "scVS"}), QStringList{});
    d.create(notice);
    EXPECT_EQ(d.install.told.value(0).section(QLatin1Char(10), 0, 0), "Oznámení OZUSPOJ23 nelze vytvořit: vyplňte kód OSSZ.");
    EXPECT_EQ(notice->window()->focusWidget(), code);
    code->setFocus();
    QTest::keyClicks(code, "71");
    d.create(notice);
    EXPECT_EQ(d.install.told.value(0).section(QLatin1Char(10), 0, 0), "Oznámení OZUSPOJ23 nelze vytvořit: kód OSSZ „71“ musí být číslo od 100 do 999.") << d.install.told.value(0).toStdString();
    EXPECT_EQ(notice->window()->focusWidget(), code);
    QTest::keyClick(code, Qt::Key_End);
    QTest::keyClicks(code, "1");
    auto* symbol = notice->findChild<QLineEdit*>("scVS");
    symbol->setFocus();
    QTest::keyClicks(symbol, "1012345678");
    d.create(notice);
    EXPECT_EQ(d.install.told.value(0), "Soubor byl uložen do složky " + QDir::toNativeSeparators(d.outputs))
        << d.install.told.join('\n').toStdString();
    notice->hide();
    code->clear();
    notice->show();
    EXPECT_EQ(code->text(), "711");
    EXPECT_EQ(symbol->text(), "1012345678");
    // A contact typed and left without writing is kept all the same.
    auto* phone = notice->findChild<QLineEdit*>("scTelefon");
    phone->setFocus();
    QTest::keyClicks(phone, "495 000 111");
    d.page->groupWindow().reject();
    EXPECT_EQ(read_discount_notice_contact(d.install.firm.payrollFolder()).phone, "495 000 111");
}

// "Za měsíc" starts at the month before the current one, and at 1 in January.
TEST(EmployeeSubmissionWindows, TheRegisterStartsAtThePreviousMonth) {
    const PayrollSession session;
    const EmployeeSubmissionSource source{[&session]() -> const PayrollSession& { return session; }, [] { return 0; }};
    for (const auto& [today, month] : {std::pair{QDate(2026, 1, 15), 1}, {QDate(2026, 3, 1), 2}, {QDate(2026, 12, 31), 11}}) {
        VpdppWindow window(source, nullptr, today);
        EXPECT_EQ(window.findChild<QSpinBox*>("scMesicDpp")->value(), month) << today.toString().toStdString();
    }
}
