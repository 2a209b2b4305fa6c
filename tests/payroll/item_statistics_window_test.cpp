#include "window_children.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/item_statistics/item_statistics_window.h"
#include "platform/store/database.h"
#include "shared/widgets/program_frame.h"
#include "support/preview_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

using morvel::test::child;

TEST(ItemStatisticsWindow, ChoosesReportsByTheTreeAndRefusesWhatCannotBeSelected) {
    test::PayrollInstall install;
    {
        store::Database db(install.firm.payrollFolder());
        db.createTable(month_table_layout(QStringLiteral("Listin"), 1));
    }
    PayrollMainWindow window(install.programPath());

    int group_page = -1, pay_list_page = -1, headcount_page = -1;
    QString focus_after_enter, after_all, months_after_all, pasted_told, month_told, unbuilt_told, no_list_told, label;
    QString focus_after_refusal;
    test::on_next_modal([&](QWidget* w) {
        auto* tree = child<QTreeWidget>(w, "TreeView1");
        auto* pages = child<QStackedWidget>(w, "PageControl2");
        label = child<QLabel>(w, "Label71")->text();
        group_page = pages->currentIndex();
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        pay_list_page = pages->currentIndex();
        for (int i = 0; i < 7; ++i) QTest::keyClick(tree, Qt::Key_Down);
        headcount_page = pages->currentIndex();
        QTest::keyClick(tree, Qt::Key_Return);
        focus_after_enter = w->focusWidget() ? w->focusWidget()->objectName() : QString();

        child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("2"));
        child<QLineEdit>(w, "Edit3")->setText(QStringLiteral("5"));
        child<QLineEdit>(w, "Edit15")->setText(QStringLiteral("8"));
        child<QPushButton>(w, "BitBtn2")->click();
        after_all = child<QLineEdit>(w, "Edit3")->text() + child<QLineEdit>(w, "Edit15")->text();
        months_after_all = child<QLineEdit>(w, "Edit1")->text();

        auto* window = static_cast<ItemStatisticsWindow*>(w);
        // Pasted past the digits-only keys: refused, the focus on the field.
        child<QLineEdit>(w, "Edit12")->setText(QStringLiteral("4) or (1=1"));
        install.told.clear();
        EXPECT_FALSE(window->selection());
        pasted_told = install.told.value(0);
        focus_after_refusal = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        child<QLineEdit>(w, "Edit12")->clear();
        child<QLineEdit>(w, "Edit2")->setText(QStringLiteral("13"));
        install.told.clear();
        EXPECT_FALSE(window->selection());
        month_told = install.told.value(0);
        child<QLineEdit>(w, "Edit2")->clear();
        install.told.clear();
        window->runReport(QStringLiteral("NoSuchButton"));
        unbuilt_told = install.told.value(0);
        QFile::remove(install.firm.payrollFolder() + QStringLiteral("/Listin01.db"));
        install.told.clear();
        EXPECT_FALSE(window->checkedSelection());
        no_list_told = install.told.value(0);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acPolozkovaStatistika"));

    EXPECT_EQ(label, QStringLiteral("nezadáno"));
    EXPECT_EQ(group_page, 0);
    EXPECT_EQ(pay_list_page, 1);
    EXPECT_EQ(headcount_page, 8);
    EXPECT_EQ(focus_after_enter, QStringLiteral("Edit32"));
    EXPECT_EQ(after_all, QString());
    EXPECT_EQ(months_after_all, QStringLiteral("2"));
    EXPECT_EQ(pasted_told, QStringLiteral("Volitelné hledisko 2 musí být celé číslo bez znaménka."));
    EXPECT_EQ(focus_after_refusal, QStringLiteral("Edit12"));
    EXPECT_EQ(month_told, QStringLiteral("Měsíc musí být číslo 1 až 12."));
    EXPECT_EQ(unbuilt_told, not_available_text());
    EXPECT_EQ(no_list_told, QStringLiteral("V datovém adresáři nejsou žádné výplatní listiny."));
}

namespace {

// A January pay list of two employees for the reports' buttons.
void january_pay_list(const QString& folder) {
    store::Database db(folder);
    db.createTable(month_table_layout(QStringLiteral("Listin"), 1));
    auto row = [&](int employee, const char* surname, int module, int column, double value) {
        db.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", employee},
                                               {"Prijmeni", QString::fromUtf8(surname)}, {"Jmeno", "Jan"}, {"Modul", module},
                                               {"Sloupec", column}, {"Hodnota", value}});
    };
    row(1, "Žák", 1, 1, 20000);
    row(1, "Žák", 2, 3, 20000);
    row(1, "Žák", 8, 4, 900);
    row(1, "Žák", 62, 0, 20000);
    row(2, "Adam", 1, 1, 10000);
    row(2, "Adam", 2, 3, 10000);
    row(2, "Adam", 8, 4, 450);
    row(2, "Adam", 62, 0, 10000);
}

} // namespace

TEST(ItemStatisticsWindow, ReportsRunFromTheirButtonsAndRefuseBadOptions) {
    test::PayrollInstall install;
    january_pay_list(install.firm.payrollFolder());
    PayrollMainWindow window(install.programPath());

    QString net_pay, health, pasted_refund, teacher_told, teacher_focus, browse_first, browse_first_after_sort;
    int browse_rows = -1;
    test::on_next_modal([&](QWidget* w) {
        child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("1"));
        child<QLineEdit>(w, "Edit2")->setText(QStringLiteral("1"));
        child<QLineEdit>(w, "Edit30")->setText(QStringLiteral("1;"));
        install.told.clear();
        child<QPushButton>(w, "Button9")->click();
        pasted_refund = install.told.value(0);
        child<QLineEdit>(w, "Edit30")->clear();
        auto* net_button = child<QPushButton>(w, "Button9");
        net_pay = test::preview_text_of([&] {
            net_button->setFocus();
            QTest::keyClick(net_button, Qt::Key_Return);  // Enter presses the focused button
        });
        child<QRadioButton>(w, "RadioButton13")->setChecked(true);
        health = test::preview_text_of([&] { child<QPushButton>(w, "Button10")->click(); });

        child<QLineEdit>(w, "Edit32")->setText(QStringLiteral("11"));
        install.told.clear();
        child<QPushButton>(w, "Button7")->click();
        teacher_told = install.told.value(0);
        teacher_focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();

        test::on_modal_named(QStringLiteral("TForm47"), [&](QWidget* browse) {
            auto* grid = child<QTableWidget>(browse, "DBGrid1");
            browse_rows = grid->rowCount();
            browse_first = grid->horizontalHeaderItem(0)->text();
            child<QRadioButton>(browse, "RadioButton3")->click();
            browse_first_after_sort = grid->horizontalHeaderItem(0)->text();
            QTest::keyClick(browse, Qt::Key_Escape);
        });
        child<QPushButton>(w, "Button6")->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acPolozkovaStatistika"));

    EXPECT_EQ(pasted_refund, QStringLiteral("Sloupec, kde je vrácení daně, musí být celé číslo."));
    EXPECT_TRUE(net_pay.contains(QStringLiteral("ČISTÁ  MZDA   - 1 / 2026"))) << net_pay.toStdString();
    EXPECT_TRUE(net_pay.contains(QStringLiteral("19 100,00")));
    EXPECT_TRUE(net_pay.contains(QStringLiteral("28 650,00")));  // the grand total
    EXPECT_TRUE(health.contains(QStringLiteral("Součet za leden 2026 :"))) << health.toStdString();
    EXPECT_TRUE(health.contains(QStringLiteral("30 000,00")));
    EXPECT_EQ(teacher_told, QStringLiteral("Údaj o volitelném hledisku musí být v intervalu 0 až 10."));
    EXPECT_EQ(teacher_focus, QStringLiteral("Edit32"));
    EXPECT_EQ(browse_rows, 2);
    EXPECT_EQ(browse_first, QStringLiteral("číslo prac."));
    EXPECT_EQ(browse_first_after_sort, QStringLiteral("měsíc"));
}

TEST(ItemStatisticsWindow, PayListPrintChoosesMonthsAndItemsByKeys) {
    test::PayrollInstall install;
    january_pay_list(install.firm.payrollFolder());
    PayrollMainWindow window(install.programPath());

    QString printed, first_entry;
    bool one_month_shown = false, one_item_shown = true, months_kept = false, items_cleared = false;
    test::on_next_modal([&](QWidget* w) {
        test::on_modal_named(QStringLiteral("TForm48"), [&](QWidget* print) {
            child<QCheckBox>(print, "CheckBox1")->setChecked(true);
            auto* list = child<QListWidget>(print, "ListBox1");
            list->setFocus();
            list->setCurrentRow(5);
            QTest::keyClick(list, Qt::Key_Return);  // column 1 chosen
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Space);  // and the next one
            first_entry = list->item(5)->text();
            one_month_shown = child<QPushButton>(print, "bt1N")->isVisibleTo(print);
            one_item_shown = child<QPushButton>(print, "btN1")->isVisibleTo(print);
            printed = test::preview_text_of([&] { child<QPushButton>(print, "bt1N")->click(); });
            QTest::keyClick(print, Qt::Key_Escape);
        });
        child<QPushButton>(w, "Button8")->click();
        test::on_modal_named(QStringLiteral("TForm48"), [&](QWidget* print) {
            months_kept = child<QCheckBox>(print, "CheckBox1")->isChecked();
            items_cleared = !child<QListWidget>(print, "ListBox1")->item(5)->text().endsWith(QStringLiteral("ANO"));
            QTest::keyClick(print, Qt::Key_Escape);
        });
        child<QPushButton>(w, "Button8")->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acPolozkovaStatistika"));

    EXPECT_TRUE(first_entry.endsWith(QStringLiteral("ANO"))) << first_entry.toStdString();
    EXPECT_TRUE(one_month_shown);
    EXPECT_FALSE(one_item_shown);  // two items chosen
    EXPECT_TRUE(printed.contains(QStringLiteral("VÝPIS  Z  VÝPLATNÍ  LISTINY  -  leden 2026"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("30 000")));
    EXPECT_TRUE(months_kept);
    EXPECT_TRUE(items_cleared);
}

TEST(SummaryStatisticsWindow, PrintsTheSummaryAndMarksWrongIntervals) {
    test::PayrollInstall install;
    january_pay_list(install.firm.payrollFolder());
    PayrollMainWindow window(install.programPath());

    QString summary, statistics, no_column, memo_after, wrong_told;
    bool list_hidden_on_summary = false;
    test::on_next_modal([&](QWidget* w) {
        list_hidden_on_summary = !child<QListWidget>(w, "ListBox1")->isVisibleTo(w);
        child<QCheckBox>(w, "CheckBox1")->setChecked(true);
        summary = test::preview_text_of([&] { child<QPushButton>(w, "Button9")->click(); });
        child<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        install.told.clear();
        child<QPushButton>(w, "Button5")->click();
        no_column = install.told.value(0);
        auto* list = child<QListWidget>(w, "ListBox1");
        list->setFocus();
        list->setCurrentRow(5);
        QTest::keyClick(list, Qt::Key_Return);
        statistics = test::preview_text_of([&] { child<QPushButton>(w, "Button5")->click(); });
        child<QTabWidget>(w, "PageControl1")->setCurrentIndex(2);
        child<QPlainTextEdit>(w, "Memo1")->setPlainText(QStringLiteral("1-1\n12\n2-9"));
        install.told.clear();
        child<QPushButton>(w, "Button7")->click();
        wrong_told = install.told.value(0);
        memo_after = child<QPlainTextEdit>(w, "Memo1")->toPlainText();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acSumarniStatistika"));

    EXPECT_TRUE(list_hidden_on_summary);
    EXPECT_TRUE(summary.contains(QStringLiteral("MZDOVÁ  SUMARIZACE"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("30 000")));
    EXPECT_EQ(no_column, QStringLiteral("Nevybrali jste žádný sloupec."));
    EXPECT_TRUE(statistics.contains(QStringLiteral("S T A T I S T I K A      M E Z D"))) << statistics.toStdString();
    EXPECT_TRUE(statistics.contains(QStringLiteral("30 000")));
    EXPECT_TRUE(wrong_told.startsWith(QStringLiteral("Zadání intervalu pracovníků není přesné.")));
    EXPECT_EQ(memo_after, QStringLiteral("1-1\n12 !!!\n2-9"));
}
