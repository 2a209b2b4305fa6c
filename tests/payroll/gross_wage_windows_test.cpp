#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/gross/blocked_values.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/gross/standing_values.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/gross/blocked_values_window.h"
#include "payroll/windows/gross/gross_wage_browse_window.h"
#include "payroll/windows/gross/gross_wage_correction_dialog.h"
#include "payroll/windows/gross/gross_wage_entry_window.h"
#include "payroll/windows/gross/lookup_windows.h"
#include "platform/store/database.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/kv_edit.h"
#include "support/../payroll/payroll_install.h"
#include "support/test_scope.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A founded payroll of 2026 with two cards on the 8-hour calendar, an hourly column 1
// (hours × rate, the rate proposed as a constant) and column 8 of module 5 for sickness.
struct GrossEntry {
    test::PayrollInstall install;
    std::unique_ptr<PayrollMainWindow> main;
    GrossEntry() {
        {
            store::Database db(install.firm.payrollFolder());
            const qint64 calendar = save_calendar(db, basic_calendar(2026, "8:00"));
            db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, tpd, Id_rpd, PdovH4min) VALUES"
                    " (1, 'Novák', 'Jan', 40, ?, 300), (2, 'Malá', 'Eva', 40, ?, 250)",
                    {calendar, calendar});
            db.exec("UPDATE Ridici SET text = 'Časová mzda', Jake_hodiny = 1, nadpis_1 = 'hodiny', "
                    "predrazeno_1 = 2,"
                    " Min_1 = 0, Max_1 = 300, nadpis_2 = 'sazba', predrazeno_2 = 7, Konstanta_2 = 152.5, "
                    "Min_2 = 0,"
                    " Max_2 = 1000, var_vyp = 5 WHERE Sloupec = 1");
            db.exec("UPDATE Ridici SET text = 'Náhrada nemoc' WHERE Sloupec = 8");
        }
        main = std::make_unique<PayrollMainWindow>(install.programPath());
        main->session().statutory.sickness_compensation_column = 8;
        main->session().processed_month = 1;
    }
    store::Database db() { return store::Database(install.firm.payrollFolder()); }
    template <typename T = TkvEdit> T* field(QWidget* window, const char* name) {
        return window->findChild<T*>(QLatin1String(name));
    }
};

int grid_row_of(QTableWidget* grid, const QString& first_cell) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == first_cell) return r;
    return -1;
}

// Shows the prepared window active, on the employee and the column of those numbers.
bool show_on(GrossWageEntryWindow& window, const QString& employee, const QString& column) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    window.employeeGrid()->setCurrentCell(grid_row_of(window.employeeGrid(), employee), 0);
    window.columnGrid()->setCurrentCell(grid_row_of(window.columnGrid(), column), 0);
    return true;
}

} // namespace

TEST(GrossWageEntryWindow, KeysEnterAnHourlyWageAndLeavingDeletesTheStalePayList) {
    GrossEntry g;
    g.db().createTable(month_table_layout("Listin", 1));
    GrossWageEntryWindow window;
    ASSERT_TRUE(window.prepare(g.main->session()));
    EXPECT_TRUE(g.db().tableExists("Hrube01"));
    ASSERT_TRUE(show_on(window, "2", "1"));
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_TRUE(window.faults()->isVisible());

    TkvEdit* hours = g.field(&window, "edHodiny");
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(hours->hasFocus());
    QTest::keyClicks(hours, "8");
    QTest::keyClick(hours, Qt::Key_Return); // on to value 1: the hours are proposed
    TkvEdit* first = g.field(&window, "edHodnota1");
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first->text(), "8");
    QTest::keyClick(first, Qt::Key_Return); // on to value 2: the constant rate
    EXPECT_EQ(g.field(&window, "edHodnota2")->text(), "152,5");
    QTest::keyClick(g.field(&window, "edHodnota2"), Qt::Key_Return);
    EXPECT_FALSE(window.faults()->isVisible());
    EXPECT_EQ(window.totalLine()->text(), "Celkem  1 220,00 Kč");

    QTest::keyClick(&window, Qt::Key_F2);
    const QList<GrossWageRow> rows = read_gross_wage_rows(*std::make_unique<store::Database>(g.db()), 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].employee, 2);
    EXPECT_EQ(rows[0].surname, "Malá");
    EXPECT_DOUBLE_EQ(rows[0].amount_or_zero(), 1220.0);
    EXPECT_DOUBLE_EQ(*rows[0].hours_worked, 8.0);
    EXPECT_TRUE(hours->text().isEmpty());
    EXPECT_EQ(window.employeeGrid()->item(window.employeeGrid()->currentRow(), 3)->text(), "1 220,00");
    EXPECT_TRUE(window.changes().changed);

    window.close();
    EXPECT_TRUE(window.finish().startsWith("Protože byl změněný soubor hrubých mezd"));
    EXPECT_FALSE(g.db().tableExists("Listin01"));
}

// A rate typed with a point (the numeric keypad) is the rate with its decimals, never ten times it.
TEST(GrossWageEntryWindow, APointTypedIntoTheRateIsItsDecimalComma) {
    GrossEntry g;
    GrossWageEntryWindow window;
    ASSERT_TRUE(window.prepare(g.main->session()));
    ASSERT_TRUE(show_on(window, "2", "1"));
    TkvEdit* hours = g.field(&window, "edHodiny");
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(hours->hasFocus());
    QTest::keyClicks(hours, "8");
    QTest::keyClick(hours, Qt::Key_Return);
    QTest::keyClick(g.field(&window, "edHodnota1"), Qt::Key_Return);
    TkvEdit* rate = g.field(&window, "edHodnota2");
    ASSERT_TRUE(rate->hasFocus());
    rate->selectAll();
    QTest::keyClicks(rate, "185.5");
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_EQ(rate->text(), "185,5");
    EXPECT_EQ(window.totalLine()->text(), "Celkem  1 484,00 Kč");
    window.close();
}

// Without F11 (a desktop may keep it for itself): Enter takes the employee on to the kind of wage
// and the kind of wage on to its first field.
TEST(GrossWageEntryWindow, EnterWalksFromTheEmployeeToTheKindOfWageToItsFields) {
    GrossEntry g;
    GrossWageEntryWindow window;
    ASSERT_TRUE(window.prepare(g.main->session()));
    ASSERT_TRUE(show_on(window, "2", "1"));
    window.employeeGrid()->setFocus();
    QTest::keyClick(window.employeeGrid(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window.columnGrid());
    QTest::keyClick(window.columnGrid(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), g.field(&window, "edHodiny"));
    window.close();
}

TEST(GrossWageEntryWindow, ASicknessCompensationIsCountedFromTheDatesAndMarksTheGrossWagesChanged) {
    GrossEntry g;
    g.db().createTable(month_table_layout("Listin", 1));
    GrossWageEntryWindow window;
    ASSERT_TRUE(window.prepare(g.main->session()));
    ASSERT_TRUE(show_on(window, "1", "8"));
    ASSERT_EQ(window.pages()->currentIndex(), 1);
    EXPECT_FALSE(window.findChild<QPushButton*>("btZapsat")->isVisible());

    QWidget* document = g.field(&window, "edCisloDokladu");
    document->setFocus();
    QTest::keyClicks(document, "NE1");
    QTest::keyClick(document, Qt::Key_Return);
    QWidget* from = QApplication::focusWidget();
    ASSERT_EQ(from->objectName(), "deOd");
    QTest::keyClicks(from, "5.1.2026");
    QTest::keyClick(from, Qt::Key_Return);
    QWidget* to = QApplication::focusWidget();
    ASSERT_EQ(to->objectName(), "deDo");
    QTest::keyClicks(to, "9.1.2026");
    QTest::keyClick(to, Qt::Key_Return);

    // 2026: 300 reduces to up(285.78 × 0.9) + up(14.22 × 0.6) = 257.21 + 8.54; 5.-9.1. are weekdays
    EXPECT_EQ(g.field(&window, "edFondB")->text(), "40:00");
    EXPECT_EQ(g.field(&window, "edPracovnich")->text(), "5");
    EXPECT_EQ(g.field(&window, "edPrumer")->text(), "300,00");
    EXPECT_EQ(g.field(&window, "edRedPrumer")->text(), "265,75");
    EXPECT_EQ(g.field(&window, "edHodNahradaB")->text(), "159,45");
    EXPECT_EQ(g.field(&window, "edCelkem")->text(), "6378,00");

    QTest::keyClick(&window, Qt::Key_F2);
    const QList<GrossWageRow> rows = read_gross_wage_rows(*std::make_unique<store::Database>(g.db()), 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].module, 5);
    EXPECT_DOUBLE_EQ(rows[0].amount_or_zero(), 6378.00);
    EXPECT_EQ(g.db().scalar("SELECT Cislo_dokladu FROM Nahrady").toString(), "NE1");
    EXPECT_TRUE(g.field(&window, "edCisloDokladu")->text().isEmpty());
    EXPECT_TRUE(window.changes().changed);
    window.close();
    window.finish();
    EXPECT_FALSE(g.db().tableExists("Listin01"));
}

TEST(GrossWageEntryWindow, NoCardNoEntry) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    GrossWageEntryWindow window;
    EXPECT_FALSE(window.prepare(main.session()));
    EXPECT_TRUE(install.said.contains("V kartotéce není žádný pracovník - nelze zadávat hrubé mzdy."));
}

TEST(BlockedValuesWindow, AddingShowsTheRowAndCancellingLeavesNone) {
    GrossEntry g;
    BlockedValuesWindow window;
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        EXPECT_FALSE(window.findChild<QPushButton*>("btUpravit")->isEnabled());
        QTimer::singleShot(0, morvel::test::test_scope(), [&] {
            // The employee's number may be left empty meanwhile; the save asks for it.
            auto* employee = window.dialog().findChild<TkvEdit*>("edCisloPracovnika");
            test::show_active(&window.dialog());
            employee->setFocus();
            ASSERT_TRUE(employee->hasFocus());
            QTest::keyClick(employee, Qt::Key_Tab);
            EXPECT_FALSE(employee->hasFocus());
            window.dialog().accept();
            EXPECT_TRUE(window.dialog().isVisible());
            EXPECT_EQ(g.install.said, QStringList{"Nezadali jste číslo pracovníka."});
            EXPECT_EQ(window.dialog().focusWidget(), employee);
            QTest::keyClicks(employee, "2");
            // A value shown as a number holds one; the message names it.
            const QString told = "edHodnota4: „Sociální pojištění, pojistné, rozdíl“: Není platné celé číslo";
            EXPECT_EQ(test::held_when_left_empty(&window.dialog(), {"edHodnota4"}), QStringList({told, told}));
            auto* social = window.dialog().findChild<TkvEdit*>("edHodnota4");
            social->setText("-100");
            window.dialog().accept();
        });
        window.add();
        EXPECT_EQ(window.findChild<QLabel*>("lbHodnota4")->text(), "-100");
        EXPECT_EQ(window.findChild<QLabel*>("lbHodnota1")->text(), "...");
        EXPECT_TRUE(window.findChild<QPushButton*>("btUpravit")->isEnabled());
        QTimer::singleShot(0, morvel::test::test_scope(), [&] { window.dialog().reject(); });
        window.add();
        window.reject();
    });
    window.open(g.install.firm.payrollFolder(), 1);
    store::Database db = g.db();
    const auto blocked = blocked_values_of(db, 1, 2);
    ASSERT_TRUE(blocked.has_value());
    EXPECT_EQ((*blocked)[BlockedFigure::Social].difference, -100);
    EXPECT_EQ(read_blocked_rows(db, 1).size(), 1);
}

TEST(AllowedOutputsWindow, TheLedgersOutputsAreOnlyShown) {
    GrossEntry g;
    store::Database ledger(g.install.firm.ledgerFolder());
    ledger.exec("INSERT INTO Vykony (Vykon, Text, St1) VALUES (100, 'Rostlinná výroba', 1)");
    AllowedOutputsWindow window;
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        QTableWidget* grid = window.grid();
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 1)->text(), "Rostlinná výroba");
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        window.reject();
    });
    window.open(ledger);
}

TEST(GrossWageBrowseWindow, EnterCorrectsARowAndDeletingACompensationTakesItsRecord) {
    GrossEntry g;
    {
        store::Database db = g.db();
        ensure_gross_wage_table(db, 1);
        GrossWageRow wage;
        wage.month = 1;
        wage.employee = 2;
        wage.module = 1;
        wage.column = 1;
        wage.amount = 1000;
        append_gross_wage_row(db, wage);
        GrossWageRow compensation = wage;
        compensation.module = 5;
        compensation.column = 8;
        append_gross_wage_row(db, compensation);
        db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Id_hrube, Mesic) VALUES (2, ?, 1)", {compensation.id});
    }
    GrossWageChanges changes;
    GrossWageBrowseWindow window;
    QStringList held{"not opened"};
    QString no_employee;
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        QTableWidget* grid = window.grid();
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->currentRow(), 1);  // on the last row
        window.remove();                   // the compensation, with its register record
        EXPECT_EQ(grid->rowCount(), 1);
        QTimer::singleShot(0, morvel::test::test_scope(), [&] {
            // The row's numbers may be left empty on the way; saving asks for the employee's.
            GrossWageCorrectionDialog& correction = window.correction();
            held = test::held_when_left_empty(&correction, {"edStroj", "edDatum", "edCisloPracovnika"});
            auto* employee = correction.findChild<TkvEdit*>("edCisloPracovnika");
            employee->clear();
            g.install.said.clear();
            QTimer::singleShot(0, morvel::test::test_scope(), [&, employee] {
                no_employee = g.install.said.value(0);
                EXPECT_EQ(correction.focusWidget(), employee);
                employee->setText("2");
                correction.findChild<TkvEdit*>("edKcCel")->setText("1250,5");
                correction.accept();
            });
            correction.accept();
        });
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        window.reject();
    });
    window.open(g.main->session(), 2, 1, changes);
    store::Database db = g.db();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Nahrady").toInt(), 0);
    const QList<GrossWageRow> rows = read_gross_wage_rows(db, 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].amount_or_zero(), 1250.5);
    EXPECT_EQ(rows[0].employee, 2);
    EXPECT_EQ(held, QStringList{}) << held.join('\n').toStdString();
    EXPECT_EQ(no_employee, "Nezadali jste číslo pracovníka.");
    EXPECT_TRUE(changes.changed);
    EXPECT_TRUE(g.install.asked.contains("Opravdu chcete vypustit označenou větu?"));
}

// A benefit's days and rates are left empty on the way without a word; an empty one is never
// saved as 0, the message naming it.
TEST(BenefitDaysDialog, SavesOnlyWithEveryDayCountAndRateNamingTheOneLeftEmpty) {
    test::PayrollInstall install;
    BenefitDaysDialog dialog;
    dialog.show_days({{3, 27, 0, 0}, {400, 600, 0, 0}});
    test::show_active(&dialog);
    EXPECT_EQ(test::held_when_left_empty(&dialog, {"edDny1", "edKc2", "edKc4"}), QStringList{});
    dialog.findChild<TkvEdit*>("edKc2")->clear();
    dialog.accept();
    EXPECT_EQ(install.said.value(0), "„Kč za den, 4. až 30. den“: Není zadaná hodnota.");
    EXPECT_TRUE(dialog.findChild<TkvEdit*>("edKc2")->hasFocus());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.findChild<TkvEdit*>("edKc2")->setText("600");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.days().rates[1], 600);
}

TEST(GrossWageEntryWindow, AQuarantineAllowanceIsAWholeNumberWrittenUnderItsOwnName) {
    GrossEntry g;
    GrossWageEntryWindow window;
    ASSERT_TRUE(window.prepare(g.main->session()));
    ASSERT_TRUE(show_on(window, "1", "6"));  // module 4
    ASSERT_EQ(window.pages()->currentIndex(), 2);
    auto* allowance = g.field(&window, "edKarantena");
    EXPECT_EQ(allowance->text(), "0");
    EXPECT_FALSE(window.findChild<QPushButton*>("btZapsat")->isEnabled());
    EXPECT_EQ(window.faults()->item(0)->text(), "Zadejte hodnotu příspěvku");
    allowance->setFocus();
    allowance->selectAll();
    QTest::keyClicks(allowance, "370");
    EXPECT_TRUE(window.findChild<QPushButton*>("btZapsat")->isEnabled());
    QTest::keyClick(&window, Qt::Key_F2);
    store::Database db = g.db();
    const QList<GrossWageRow> rows = read_gross_wage_rows(db, 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].column_name, "Karanténa příspěvek");
    EXPECT_EQ(rows[0].module, 4);
    EXPECT_DOUBLE_EQ(rows[0].amount_or_zero(), 370);
    EXPECT_DOUBLE_EQ(*rows[0].days_not_worked, 0);
    EXPECT_EQ(allowance->text(), "0");
    EXPECT_TRUE(window.changes().changed);
}

TEST(GrossWageEntryWindow, AColumnSwitchClearsTheFieldsWhoseMeaningChangesAndEnterTakesTheBoxes) {
    GrossEntry g;
    // A new column as the first set-up leaves it: a caption and no limits.
    g.db().exec("UPDATE Ridici SET text = 'Prémie', Stredisko = 1, nadpis_1 = 'částka', var_vyp = 1 "
                "WHERE Sloupec = 2");
    GrossWageEntryWindow window;
    ASSERT_TRUE(window.prepare(g.main->session()));
    ASSERT_TRUE(show_on(window, "2", "2"));

    QTest::keyClick(&window, Qt::Key_F11);
    QWidget* centre = QApplication::focusWidget();
    ASSERT_EQ(centre, g.field(&window, "edStredisko"));
    QTest::keyClicks(centre, "1");
    QStringList walked;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, QStringList({"cbStrediskoZKarty", "cbStrediskoNech", "edHodnota1"}));
    QTest::keyClicks(QApplication::focusWidget(), "30000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window.faults()->isVisible()) << "an empty limit refused the amount";
    EXPECT_EQ(window.totalLine()->text(), "Celkem  30 000,00 Kč");

    // The hourly column's first value is hours: the amount typed for the bonus does not go there.
    window.columnGrid()->setCurrentCell(grid_row_of(window.columnGrid(), "1"), 0);
    EXPECT_EQ(g.field(&window, "edHodnota1")->text(), "");
    EXPECT_EQ(g.field(&window, "edStredisko")->text(), "1");  // a cost centre is one in every column
}

// A column the card's standing salary fills by itself: an amount typed into it would be paid on
// top, so the window asks first and writes nothing when told no.
TEST(GrossWageEntryWindow, AnAmountTypedIntoTheStandingSalarysColumnIsAskedAbout) {
    GrossEntry g;
    g.db().exec("UPDATE Os_karty SET Staly_plat = 38000 WHERE Cislo = 2");
    g.main->session().settings.fixed_salary_column = 1;
    GrossWageEntryWindow window;
    ASSERT_TRUE(window.prepare(g.main->session()));
    ASSERT_TRUE(show_on(window, "2", "1"));
    TkvEdit* hours = g.field(&window, "edHodiny");
    QTest::keyClick(&window, Qt::Key_F11);
    QTest::keyClicks(hours, "8");
    QTest::keyClick(hours, Qt::Key_Return);
    QTest::keyClick(g.field(&window, "edHodnota1"), Qt::Key_Return);
    QTest::keyClick(g.field(&window, "edHodnota2"), Qt::Key_Return);

    g.install.answer = false;
    QTest::keyClick(&window, Qt::Key_F2);
    ASSERT_EQ(g.install.asked.size(), 1);
    EXPECT_TRUE(g.install.asked[0].contains("stálý plat 38 000,00 Kč")) << g.install.asked[0].toStdString();
    EXPECT_TRUE(read_gross_wage_rows(*std::make_unique<store::Database>(g.db()), 1).isEmpty());

    g.install.answer = true;
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(read_gross_wage_rows(*std::make_unique<store::Database>(g.db()), 1).size(), 1);

    // Another employee without a standing salary is not asked.
    g.install.asked.clear();
    window.employeeGrid()->setCurrentCell(grid_row_of(window.employeeGrid(), "1"), 0);
    window.columnGrid()->setCurrentCell(grid_row_of(window.columnGrid(), "1"), 0);
    QTest::keyClick(&window, Qt::Key_F11);
    QTest::keyClicks(hours, "4");
    QTest::keyClick(hours, Qt::Key_Return);
    QTest::keyClick(g.field(&window, "edHodnota1"), Qt::Key_Return);
    QTest::keyClick(g.field(&window, "edHodnota2"), Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_TRUE(g.install.asked.isEmpty());
    EXPECT_EQ(read_gross_wage_rows(*std::make_unique<store::Database>(g.db()), 1).size(), 2);
}

// A salaried employee's month shows the standing salary the net pay will add, as a line that is
// not stored and cannot be corrected or deleted here; the filters act on it as on stored rows.
TEST(GrossWageBrowseWindow, TheStandingSalaryShowsAsAReadOnlyLine) {
    GrossEntry g;
    g.db().exec("UPDATE Os_karty SET Staly_plat = 38000, Os_oh_2 = 1500 WHERE Cislo = 2");
    g.main->session().settings.fixed_salary_column = 1;
    g.main->session().settings.evaluation_columns[1] = 3;
    {
        store::Database db = g.db();
        ensure_gross_wage_table(db, 1);
    }
    const QList<GrossWageRow> lines =
        standing_value_lines(*std::make_unique<store::Database>(g.db()), g.main->session().settings, 1, "", "");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].employee, 2);
    EXPECT_EQ(lines[0].column_name, "stálý plat");
    EXPECT_DOUBLE_EQ(lines[0].amount_or_zero(), 38000);
    EXPECT_EQ(lines[1].column, 3);
    EXPECT_TRUE(standing_value_lines(*std::make_unique<store::Database>(g.db()), g.main->session().settings, 1, "1", "").isEmpty());
    EXPECT_EQ(standing_value_lines(*std::make_unique<store::Database>(g.db()), g.main->session().settings, 1, "", "3").size(), 1);

    GrossWageChanges changes;
    GrossWageBrowseWindow window;
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        QTableWidget* grid = window.grid();
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 6)->text(), "38 000,00");
        EXPECT_EQ(grid->item(0, 16)->text(), standing_value_line_text);
        g.install.asked.clear();
        window.remove();
        EXPECT_TRUE(g.install.asked.isEmpty()) << "nothing to delete";
        EXPECT_EQ(grid->rowCount(), 2);
        window.reject();
    });
    window.open(g.main->session(), 2, 1, changes);
    EXPECT_FALSE(changes.changed);
    EXPECT_TRUE(read_gross_wage_rows(*std::make_unique<store::Database>(g.db()), 1).isEmpty());
}

// The two lists are walked by Enter and Tab on to the entry fields; keys that move within a list's
// row (Home, Shift+Tab back to the employees) never pick another employee.
TEST(GrossWageEntryWindow, EnterAndTabLeadFromTheListsToTheFieldsWithoutChangingTheEmployee) {
    GrossEntry g;
    GrossWageEntryWindow window;
    ASSERT_TRUE(window.prepare(g.main->session()));
    ASSERT_TRUE(show_on(window, "2", "1"));
    QTableWidget* employees = window.employeeGrid();
    QTableWidget* columns = window.columnGrid();
    const int employee_row = employees->currentRow();
    const int column_row = columns->currentRow();
    TkvEdit* hours = g.field(&window, "edHodiny");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        employees->setFocus();
        QTest::keyClick(employees, Qt::Key_Home);
        EXPECT_EQ(employees->currentRow(), employee_row);
        QTest::keyClick(employees, key);
        ASSERT_TRUE(columns->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClick(columns, Qt::Key_Home);
        EXPECT_EQ(columns->currentRow(), column_row);
        QTest::keyClick(columns, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(employees->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
        EXPECT_EQ(employees->currentRow(), employee_row);
        QTest::keyClick(employees, key);
        QTest::keyClick(columns, key);
        ASSERT_TRUE(hours->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClicks(hours, "8");  // an empty field is refused as it is left
        EXPECT_EQ(employees->currentRow(), employee_row);
        EXPECT_EQ(columns->currentRow(), column_row);
    }
}
