/*
 * Works the holiday and sickness averages windows by keyboard and checks both the printed preview
 * and the averages written to the employee cards. Each test first stores cards and monthly pay
 * lines, then queues its key presses with a zero timer, because open() returns only once the
 * window is closed by Escape. Texts seen on the way are kept in local strings and compared after
 * open() has returned, along with the card values read back from the database. The holiday test
 * covers one quarter of the current year; the sickness test covers twelve months spread over two
 * payroll folders.
 */
#include "payroll_install.h"

#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/averages/holiday_averages_window.h"
#include "payroll/windows/averages/sickness_averages_window.h"
#include "platform/store/database.h"
#include "support/preview_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Finds a control by its object name. findChild returns null unless both the name and the type T
// fit, so a control renamed or changed to another class has to be changed here too.
template <typename T> T* average_child(QWidget* w, const char* name) { return w->findChild<T*>(QLatin1String(name)); }

// Adds one pay line and makes the month's table on first use, so a month never passed here has no
// table at all; the sickness test relies on that for December. The surname is a fixed 'x', so a
// real name in a print has to come from the card.
void averages_pay(const QString& folder, int month, int employee, int module, int column, double value) {
    store::Database db(folder);
    if (!db.tableExists(pay_list_table(month))) db.createTable(month_table_layout("Listin", month));
    db.exec(QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Prijmeni, Modul, Sloupec, Hodnota) VALUES (?, ?, 'x', ?, ?, ?)")
                .arg(pay_list_table(month)),
            {month, employee, module, column, value});
}

// A column name cannot be a bound parameter, so field is put into the SQL text and only the number
// is bound. A NULL reads as 0, so an expected 0 does not tell an empty field from a stored zero.
double averages_card_value(const QString& folder, int number, const QString& field) {
    return store::Database(folder).scalar(QString("SELECT %1 FROM Os_karty WHERE Cislo = ?").arg(field), {number}).toDouble();
}

// Presses Enter on the focused control, as the keyboard user does.
void averages_enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

} // namespace

TEST(AverageWindows, HolidayAveragesByKeysWriteTheChosenQuarter) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    const PayrollSession session = main.session();
    // Both cards start with 9 in PdovD2akt, so any later change shows that the window wrote to
    // them. Employee 5 gets no pay below.
    store::Database(session.payroll_folder)
        .exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, tpd, PdovD2akt) VALUES (4, 'Černá', 'Jana', 40, 9), (5, 'Bílý', 'Ivo', 40, 9)");
    for (int m = 4; m <= 6; ++m) {
        // Three months of 30 000 make the base of 90 000, and three times 160 make the 480 hours.
        // The 20 under module 51 stays out of the divisor: with it the result would be 90 000 /
        // 540 = 166,67 instead of 187,50.
        averages_pay(session.payroll_folder, m, 4, 1, 1, 30000);
        averages_pay(session.payroll_folder, m, 4, 53, 0, 160);
        averages_pay(session.payroll_folder, m, 4, 51, 0, 20);
    }
    HolidayAveragesWindow w(&main);
    QString preview, told;
    QTimer::singleShot(0, &w, [&] {
        auto* list = average_child<QListWidget>(&w, "lbSloupce");
        ASSERT_GT(list->count(), 0);
        EXPECT_TRUE(list->item(0)->text().endsWith(" ne")) << "a new list marks nothing";
        // Nothing marked: refused before anything is read.
        auto* recompute = average_child<QPushButton>(&w, "btPrepocitat");
        recompute->setFocus();
        averages_enter(recompute);
        // Taken at once, so that messages from the later recompute cannot mix with this refusal.
        told = install.said.join("|");
        list->setFocus();
        list->setCurrentRow(0);
        averages_enter(list);
        EXPECT_TRUE(list->item(0)->text().endsWith("ANO"));
        EXPECT_EQ(average_child<QLabel>(&w, "lbSloupcePocet")->text(), "Sloupců hrubé: 1");
        auto* write = average_child<QCheckBox>(&w, "cbZapsat");
        write->setFocus();
        QTest::keyClick(write, Qt::Key_Space);
        auto* quarter = average_child<QComboBox>(&w, "cbCtvrtleti");
        quarter->setFocus();
        auto* pages = average_child<QTabWidget>(&w, "pcObdobi");
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_TRUE(pages->tabBar()->isHidden());
        // Ctrl+Tab normally turns the page of a QTabWidget even with its tab bar hidden, so the
        // window has to hold the page itself.
        QTest::keyClick(quarter, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), 1) << "only the write check box turns the page";
        // Home goes to the first quarter and Down to the second, and the month boxes follow with 4
        // to 6.
        QTest::keyClick(quarter, Qt::Key_Home);
        QTest::keyClick(quarter, Qt::Key_Down);
        EXPECT_EQ(average_child<QSpinBox>(&w, "scMesicOd")->value(), 4);
        EXPECT_EQ(average_child<QSpinBox>(&w, "scMesicDo")->value(), 6);
        recompute->setFocus();
        preview = test::preview_text_of([&] { averages_enter(recompute); });
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    w.open(session);
    EXPECT_EQ(told, "Nevybrali jste žádný sloupec.");
    EXPECT_TRUE(preview.contains("PRŮMĚR  NA  DOVOLENOU  -  duben  až  červen 2026")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("\"ZÁKLAD\"  obsahuje sloupce:  01"));
    EXPECT_TRUE(preview.contains("Černá  Jana"));
    EXPECT_TRUE(preview.contains("90 000")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("187,50")) << "90 000 / 480 hours";
    EXPECT_FALSE(preview.contains("Bílý")) << "no base, no line";
    EXPECT_DOUBLE_EQ(averages_card_value(session.payroll_folder, 4, "PdovH2akt"), 187.5);
    EXPECT_DOUBLE_EQ(averages_card_value(session.payroll_folder, 4, "PdovD2akt"), 1500) << "187.50 × 8 hours";
    // An employee without a base is left out of the print but still written: the old 9 becomes 0.
    EXPECT_DOUBLE_EQ(averages_card_value(session.payroll_folder, 5, "PdovD2akt"), 0);
}

TEST(AverageWindows, SicknessAveragesReadLastYearAndPrintTheBreakdown) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    PayrollSession session = main.session();
    session.selected_month = 3;
    const QString last = install.temp.file("FIRMA25/Mzdy");
    QDir().mkpath(last);
    found_payroll_folder(last, 2025, "/");
    session.previous_year_payroll_folder = last;
    // Employee 4 had number 9 last year, so last year's pay is stored under 9 and this year's
    // under 4. Employee 5 has 0 for last year's number and started on 1 January 2026.
    store::Database(session.payroll_folder)
        .exec("INSERT INTO Os_karty (Cislo, Cislo_min_rok, Prijmeni, Jmeno, pomer_od) VALUES (4, 9, 'Černá', 'Jana', '2025-01-01'),"
              " (5, 0, 'Nový', 'Jan', '2026-01-01')");
    // The average for March 2026 covers March 2025 to February 2026. December 2025 gets no table
    // on purpose, which brings up the question answered by install.answer.
    for (int m = 3; m <= 11; ++m) averages_pay(last, m, 9, 1, 1, 31000);
    for (int m = 1; m <= 2; ++m) averages_pay(session.payroll_folder, m, 4, 1, 1, 29500), averages_pay(session.payroll_folder, m, 5, 1, 1, 20000);
    SicknessAveragesWindow w(&main);
    QString preview, asked;
    install.answer = true;
    QTimer::singleShot(0, &w, [&] {
        EXPECT_EQ(average_child<QSpinBox>(&w, "scMesic")->value(), 3) << "the main window's month";
        // Last year's list starts with its first column marked, unlike the holiday window's, so no
        // column is chosen by hand here.
        EXPECT_TRUE(average_child<QListWidget>(&w, "lbLoni")->item(0)->text().endsWith("ANO"));
        auto* write = average_child<QCheckBox>(&w, "cbZapsat");
        write->setFocus();
        QTest::keyClick(write, Qt::Key_Space);
        auto* detailed = average_child<QPushButton>(&w, "btVcetneRozpisu");
        detailed->setFocus();
        preview = test::preview_text_of([&] { averages_enter(detailed); });
        asked = install.asked.join("|");
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    w.open(session);
    EXPECT_EQ(asked, "V roce 2025 neexistuje měsíc 12\n\nPokračovat?");
    EXPECT_TRUE(preview.contains("PRŮMĚR  NA  NEMOC  pro  březen 2026")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("4 / 9")) << "this year's number, then last year's";
    EXPECT_TRUE(preview.contains("5 / ...")) << "new this year";
    EXPECT_TRUE(preview.contains("R O Z P I S"));
    EXPECT_TRUE(preview.contains("březen 2025:"));
    // 9 × 31 000 + 2 × 29 500 over 306 + 59 days: December's days count without its pay list.
    EXPECT_DOUBLE_EQ(averages_card_value(session.payroll_folder, 4, "Prum_nemoc_3"), 926.03);
    // Only January and February count for someone who started this year: 31 + 28 = 59 days. The
    // result is stored rounded to two decimals, in the column that ends with the number of the
    // chosen month.
    EXPECT_DOUBLE_EQ(averages_card_value(session.payroll_folder, 5, "Prum_nemoc_3"), 677.97) << "40 000 / 59";
}
