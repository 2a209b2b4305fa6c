#include "window_children.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"
#include "support/preview_text.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll/windows/wage_sheets/wage_sheets_window.h"
#include "shared/core/module_state.h"
#include "shared/widgets/output_groups.h"
#include "support/checkout_paths.h"
#include "platform/store/database.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

using morvel::test::child;

namespace {

void fill_folder(const QString& folder) {
    store::Database db(folder);
    db.insert(QStringLiteral("Os_karty"), {{"Cislo", 1}, {"Prijmeni", "Nováková"}, {"Jmeno", "Eva"}, {"Sazba_OT", 125.5},
                                           {"pomer_od", "2026-04-01"}});
    db.insert(QStringLiteral("Os_karty"), {{"Cislo", 2}, {"Prijmeni", "Svoboda"}, {"Jmeno", "Petr"}, {"pomer_do", "2026-03-31"}});
    db.createTable(month_table_layout(QStringLiteral("Listin"), 4));
    for (const auto& [module, value] : {std::pair{2, 31000.0}, {9, 2080.0}})
        db.insert(pay_list_name(4), {{"Mesic", 4}, {"Cislo_pracovnika", 1}, {"Prijmeni", "Nováková"}, {"Jmeno", "Eva"},
                                     {"Modul", module}, {"Sloupec", module}, {"Co_je_to", "položka"}, {"Hodnota", value},
                                     {"Poznamka", "zálohová     31000     31000"}});
}

} // namespace

TEST(WageSheetsWindow, TheTreeChoosesThePrintAndEachPrintsTheChosenEmployees) {
    test::PayrollInstall install;
    fill_folder(install.firm.payrollFolder());
    PayrollMainWindow window(install.programPath());

    int first_page = -1, list_page = -1;
    bool parameters_on_sheet = true, parameters_on_list = false;
    QString focus_after_enter, first_text, month_told, month_focus, pasted_told, list_text, rates_text, second_text;
    test::on_next_modal([&](QWidget* w) {
        auto* sheets = static_cast<WageSheetsWindow*>(w);
        auto* tree = child<QTreeWidget>(w, "TreeView1");
        auto* pages = child<QStackedWidget>(w, "PageControl1");
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        first_page = pages->currentIndex();
        parameters_on_sheet = child<QGroupBox>(w, "GroupBox3")->isVisibleTo(w);
        QTest::keyClick(tree, Qt::Key_Return);
        focus_after_enter = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        first_text = test::preview_text_of([&] { QTest::keyClick(w->focusWidget(), Qt::Key_Return); });

        tree->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(tree, Qt::Key_Down);
        list_page = pages->currentIndex();
        parameters_on_list = child<QGroupBox>(w, "GroupBox3")->isVisibleTo(w);
        child<QLineEdit>(w, "Edit41")->setText(QStringLiteral("13"));
        install.told.clear();
        sheets->printNameList(NameList::Employees);
        month_told = install.told.value(0);
        month_focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        child<QLineEdit>(w, "Edit41")->setText(QStringLiteral("3"));
        child<QLineEdit>(w, "Edit12")->setText(QStringLiteral("1) OR (1=1"));
        install.told.clear();
        sheets->printNameList(NameList::Employees);
        pasted_told = install.told.value(0);
        child<QLineEdit>(w, "Edit12")->clear();
        list_text = test::preview_text_of([&] { child<QPushButton>(w, "Button10")->click(); });
        child<QLineEdit>(w, "Edit41")->clear();
        child<QCheckBox>(w, "CheckBox2")->setChecked(true);
        rates_text = test::preview_text_of([&] { child<QPushButton>(w, "Button5")->click(); });

        install.answer = true;
        second_text = test::preview_text_of([&] { child<QPushButton>(w, "Button9")->click(); });
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acMzdoveListySeznamyPracovniku"));

    EXPECT_EQ(first_page, 1);
    EXPECT_FALSE(parameters_on_sheet);
    EXPECT_EQ(focus_after_enter, QStringLiteral("Button8"));
    EXPECT_TRUE(first_text.contains(QStringLiteral("M Z D O V Ý   L I S T   1"))) << first_text.toStdString();
    EXPECT_TRUE(first_text.contains(QStringLiteral("31 000"))) << first_text.toStdString();
    EXPECT_TRUE(first_text.contains(QStringLiteral("Svoboda  Petr")));
    EXPECT_EQ(list_page, 3);
    EXPECT_TRUE(parameters_on_list);
    EXPECT_EQ(month_told, QStringLiteral("Zadali jste chybný měsíc."));
    EXPECT_EQ(month_focus, QStringLiteral("Edit41"));
    EXPECT_EQ(pasted_told, QStringLiteral("Volitelné hledisko 2 musí být celé číslo bez znaménka."));
    // Employed in March: Svoboda left at its end, Nováková started in April.
    EXPECT_TRUE(list_text.contains(QStringLiteral("Svoboda  Petr"))) << list_text.toStdString();
    EXPECT_FALSE(list_text.contains(QStringLiteral("Nováková")));
    EXPECT_TRUE(list_text.contains(QStringLiteral("J M E N N Ý     S E Z N A M")));
    EXPECT_TRUE(rates_text.contains(QStringLiteral("125,50"))) << rates_text.toStdString();
    EXPECT_FALSE(rates_text.contains(QStringLiteral("Svoboda"))) << "no rate, no line";
    ASSERT_FALSE(install.asked.isEmpty());
    EXPECT_TRUE(install.asked.last().contains(QStringLiteral("- nebyl nalezen soubor \"LISTIN01.DB\".")));
    EXPECT_TRUE(second_text.contains(QStringLiteral("M Z D O V Ý   L I S T   2"))) << second_text.toStdString();
    EXPECT_TRUE(second_text.contains(QStringLiteral("1  -  Nováková  Eva")));
}

TEST(WageSheetsWindow, NoToTheMissingMonthsPrintsNoSecondPage) {
    test::PayrollInstall install;
    fill_folder(install.firm.payrollFolder());
    PayrollMainWindow window(install.programPath());
    QString text = QStringLiteral("not run");
    test::on_next_modal([&](QWidget* w) {
        install.answer = false;
        QTimer::singleShot(3000, test::test_scope(), [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (dynamic_cast<PrintPreviewWindow*>(top)) top->close();
        });
        text = test::preview_text_of([&] { child<QPushButton>(w, "Button9")->click(); });
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acMzdoveListySeznamyPracovniku"));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(install.asked.size(), 1);
}

// "Sumář mzdových listů" of the list's outputs: the current employee's months through the shipped
// template, or everyone's; a missing template is named.
TEST(WageSheetSummaryWindow, PrintsTheMonthsOfTheCurrentEmployeeOrOfEveryone) {
    test::PayrollInstall install;
    fill_folder(install.firm.payrollFolder());
    PayrollMainWindow main(install.programPath());
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    EmployeeListWindow list;
    list.load(main.session());
    OutputGroupWindow& group = list.documentsWindow();
    group.prepare(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
    int row = -1;
    for (int i = 0; i < group.list()->count(); ++i)
        if (group.list()->item(i)->text() == QStringLiteral("Sumář mzdových listů")) row = i;
    ASSERT_GE(row, 0);
    group.list()->setCurrentRow(row);
    group.choose_row(row);
    QWidget* summary = group.embedded();
    auto* show = summary->findChild<QPushButton*>(QStringLiteral("btNahled"));
    const QString one = test::preview_text_of([&] { show->click(); });
    EXPECT_TRUE(one.contains(QStringLiteral("Nováková Eva"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("31 000"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("Zálohová")));
    summary->findChild<QCheckBox*>(QStringLiteral("scVsechny"))->setChecked(true);
    const QString all = test::preview_text_of([&] { show->click(); });
    EXPECT_TRUE(all.contains(QStringLiteral("Všichni pracovníci"))) << all.toStdString();

    module_state().templates_folder = install.temp.file(QStringLiteral("prazdne"));
    install.told.clear();
    show->click();
    ASSERT_EQ(install.told.size(), 1);
    EXPECT_TRUE(install.told[0].startsWith(QStringLiteral("Soubor se sestavou \""))) << install.told[0].toStdString();
    EXPECT_TRUE(install.told[0].endsWith(QStringLiteral("mz_sumar_mzdovych_listu.mrt\" neexistuje.")));
}
