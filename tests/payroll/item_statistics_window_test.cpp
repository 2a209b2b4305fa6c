#include "window_children.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/item_statistics/item_statistics_window.h"
#include "platform/store/database.h"
#include "shared/widgets/program_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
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
