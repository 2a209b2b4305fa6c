// "Evidence docházky": the month's sums, saving a month once, the list's filter and days, the
// entry by keys and the print.
#include "payroll/core/attendance/attendance.h"
#include "payroll/windows/attendance/attendance_windows.h"
#include "payroll_install.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "shared/widgets/kv_edit.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Gives each test a payroll folder with three employee cards, 1 to 3. The order of the members
// matters: main and db take their paths from install, so install has to be built first and outlive
// them. session is the fixture's own copy of the main window's, so a test can set another year or
// month on it.
struct Attendance {
    Attendance() {
        module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (1, 'Novák', 'Jan'), (2, 'Dvořáková Novotná', 'Eva'),"
                " (3, 'Kovář', 'Petr')");
        session = main.session();
    }
    // Counts the stored rows of one employee in one month, which tells a rewritten month (1) from
    // one added twice (2). The query names Dochazka directly, so the table has to be made before
    // this is called.
    int rowsOf(int employee, int month) {
        return db.scalar("SELECT COUNT(*) FROM Dochazka WHERE Cislo_pracovnika = ? AND Mesic = ?", {employee, month}).toInt();
    }
    test::PayrollInstall install;
    PayrollMainWindow main{install.programPath()};
    store::Database db{install.firm.payrollFolder()};
    PayrollSession session;
};

} // namespace

// Each case fills the second day of a two-day month and leaves the first empty, so the days not
// worked are 2 less the expected worked ones. Code S makes a day worked even with 0 hours, while N
// with 0 hours does not. With D and 4 hours the day counts as worked and the sum is 4.
TEST(Attendance, SumsCountHolidaysAsWorkedAndEmptyDaysAsNot) {
    struct Case {
        double hours;
        const char* code;
        int worked;
    };
    const Case cases[] = {{0, "S", 1}, {0, "", 0}, {4, "D", 1}, {7.5, "", 1}, {0, "N", 0}};
    for (const Case& c : cases) {
        AttendanceMonth m;
        m.hours[1] = c.hours;
        m.codes[1] = QString::fromLatin1(c.code);
        recount_attendance(m, 2);
        EXPECT_EQ(m.days_worked, c.worked) << c.hours << " " << c.code;
        EXPECT_EQ(m.days_not_worked, 2 - c.worked) << "day 1 is empty";
        EXPECT_DOUBLE_EQ(m.sum_hours, c.hours);
    }
    AttendanceMonth thirty;
    thirty.hours[30] = 8;  // a day the month does not have
    // Index 30 is the 31st day. With a length of 30 passed, its 8 hours stay out of the sum and
    // all 30 empty days count as not worked.
    recount_attendance(thirty, 30);
    EXPECT_EQ(thirty.sum_hours, 0);
    EXPECT_EQ(thirty.days_not_worked, 30);
}

TEST(Attendance, AMonthIsSavedOnceAndTheListFiltersBySurname) {
    Attendance a;
    ensure_attendance_table(a.db);
    AttendanceMonth m;
    m.hours[0] = 8;
    // The index starts at 0 and the columns at 1, so codes[1] lands in Typ2. The code is given in
    // lower case here and read back below as D.
    m.codes[1] = "d";
    m.note = "první";
    // The sums are filled before saving. Day 1 has 8 hours and day 2 only a code, so one day of
    // the 28 is worked.
    recount_attendance(m, 28);
    save_attendance(a.db, 2, 2, m);
    EXPECT_EQ(a.rowsOf(2, 2), 1);
    m.note = "druhá";
    save_attendance(a.db, 2, 2, m);
    EXPECT_EQ(a.rowsOf(2, 2), 1) << "a second save rewrites the row";
    EXPECT_EQ(a.db.scalar("SELECT Poznamka || Typ2 FROM Dochazka").toString(), "druháD");

    // The text is matched anywhere in the surname and without regard to case: "nov" finds Novák
    // and Dvořáková Novotná but not Kovář. An employee with no row for the month is still listed,
    // with recorded false.
    QList<AttendanceRow> rows = attendance_rows(a.db, 2, {"", "nov"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].worker, "Novák Jan");
    EXPECT_FALSE(rows[0].recorded);
    EXPECT_EQ(rows[1].worker, "Dvořáková Novotná Eva");
    EXPECT_TRUE(rows[1].recorded);
    EXPECT_EQ(rows[1].month.days_worked, 1) << "a holiday code without hours is no day worked";
    EXPECT_EQ(attendance_rows(a.db, 2, {"2", "nov"}).size(), 1);
    // Number and surname must both match. Employee 3 exists, but Kovář does not contain "nov", so
    // nothing is left.
    EXPECT_EQ(attendance_rows(a.db, 2, {"3", "nov"}).size(), 0);
    EXPECT_EQ(attendance_rows(a.db, 3).size(), 3);
    EXPECT_FALSE(attendance_rows(a.db, 3)[1].recorded) << "another month";
    EXPECT_EQ(attendance_rows(a.db, 2, {"", "' OR 1=1 --"}).size(), 0) << "the text is a value";
    EXPECT_EQ(attendance_period(3, 2025), "Březen 2025");
}

TEST(Attendance, TheListShowsTheMonthsDaysAndTheEntryWorksByKeys) {
    Attendance a;
    AttendanceListWindow list;
    a.session.year = 2025;
    a.session.selected_month = 2;
    list.load(a.session);
    ASSERT_EQ(list.rows().size(), 3);
    // Two columns come before the days, so day n stands in column 2 + n - 1. Days past the end of
    // the month are hidden, and a second load with another year has to show or hide them anew.
    EXPECT_FALSE(list.grid()->isColumnHidden(2 + 27)) << "28 February";
    EXPECT_TRUE(list.grid()->isColumnHidden(2 + 28));
    EXPECT_TRUE(list.grid()->horizontalHeaderItem(2 + 0)->font().underline()) << "1.2.2025 is a Saturday";
    EXPECT_FALSE(list.grid()->horizontalHeaderItem(2 + 2)->font().underline());
    a.session.year = 2024;
    list.load(a.session);
    EXPECT_FALSE(list.grid()->isColumnHidden(2 + 28)) << "29 February 2024";
    EXPECT_TRUE(list.grid()->isColumnHidden(2 + 29));

    list.show();
    list.grid()->setCurrentCell(1, 1);
    QStringList& said = a.install.said;
    // Queued before Return is pressed on the list, because that key press comes back only after
    // the entry window has closed. These steps run while the window is open.
    QTimer::singleShot(0, &list, [&] {
        AttendanceEntryWindow& w = list.entryWindow();
        ASSERT_TRUE(w.isVisible());
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(w.findChild<QLabel*>("lbPracovnik")->text(), "2 - Dvořáková Novotná Eva");
        EXPECT_EQ(w.findChild<QLabel*>("lbMesic")->text(), "Docházka v měsíci únor");
        EXPECT_TRUE(w.hoursEdit(29)->isVisible());
        EXPECT_FALSE(w.hoursEdit(30)->isVisible());
        // The entry's edits are numbered by the day itself, from 1, unlike the arrays of
        // AttendanceMonth. Down and Up keep to the same kind of field on the next or previous day;
        // Return goes from the hours to the code of the same day.
        EXPECT_EQ(w.focusWidget(), w.hoursEdit(1));
        QTest::keyClicks(w.hoursEdit(1), "8");
        QTest::keyClick(w.hoursEdit(1), Qt::Key_Down);
        ASSERT_EQ(w.focusWidget(), w.hoursEdit(2)) << "▼ goes to the next day";
        QTest::keyClicks(w.hoursEdit(2), "4,5");
        QTest::keyClick(w.hoursEdit(2), Qt::Key_Return);
        ASSERT_EQ(w.focusWidget(), w.codeEdit(2));
        EXPECT_TRUE(w.findChild<QLabel*>("lbLegenda")->isVisible()) << "the legend while a code is typed";
        QTest::keyClicks(w.codeEdit(2), "q");
        EXPECT_EQ(w.codeEdit(2)->text(), "") << "no such code";
        QTest::keyClicks(w.codeEdit(2), "d");
        QTest::keyClicks(w.codeEdit(2), "s");
        EXPECT_EQ(w.codeEdit(2)->text(), "S") << "a code typed replaces the one there";
        QTest::keyClick(w.codeEdit(2), Qt::Key_Up);
        ASSERT_EQ(w.focusWidget(), w.codeEdit(1));
        QTest::keyClicks(w.codeEdit(1), "d");

        // Saving before the sums are computed is refused with a message, and the window stays open
        // with what was typed.
        w.findChild<QPushButton*>("btUlozit")->click();
        EXPECT_EQ(said, QStringList{"Vyplňte součty."});
        EXPECT_TRUE(w.isVisible());
        w.findChild<QPushButton*>("btPrepocitej")->click();
        // 8 + 4,5 = 12,5 hours. Both days count as worked, which leaves 29 - 2 = 27 days of
        // February 2024.
        EXPECT_EQ(w.findChild<QLineEdit*>("edSumaHod")->text(), "12,5");
        EXPECT_EQ(w.findChild<QLineEdit*>("edSumaOdprac")->text(), "2");
        EXPECT_EQ(w.findChild<QLineEdit*>("edSumaNeodprac")->text(), "27");
        w.findChild<QPushButton*>("btUlozit")->click();
    });
    QTest::keyClick(list.grid(), Qt::Key_Return);
    EXPECT_EQ(a.rowsOf(2, 2), 1);
    EXPECT_EQ(a.db.scalar("SELECT Hod1 || '/' || Hod2 || '/' || Typ1 || Typ2 || '/' || Suma_odprac FROM Dochazka").toString(),
              "8.0/4.5/DS/2");
    EXPECT_EQ(list.grid()->currentRow(), 1) << "back on the employee";
    // Column 3 is day 2. The same cell shows its hours first and its code after the button is
    // pressed, and the button's caption then offers the way back to the hours.
    EXPECT_EQ(list.grid()->item(1, 3)->text(), "4,5");
    list.findChild<QPushButton*>("btNepritomnost")->click();
    EXPECT_EQ(list.grid()->item(1, 3)->text(), "S");
    EXPECT_EQ(list.findChild<QPushButton*>("btNepritomnost")->text(), "Zobrazit odpracované hodiny");

    const QString printed = test::preview_text_of([&] { list.findChild<QPushButton*>("btTisk")->click(); });
    EXPECT_TRUE(printed.contains("EVIDENCE  DOCHÁZKY  -  Únor 2024")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Dvořáková Novotná Eva")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("12,5")) << printed.toStdString();
}

TEST(Attendance, TheMainWindowOpensTheList) {
    Attendance a;
    // The action opens the list as a modal window and does not return until it is closed, so the
    // check is queued first and ends with Escape.
    QTimer::singleShot(0, &a.main, [&] {
        auto* list = qobject_cast<AttendanceListWindow*>(QApplication::activeModalWidget());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->rows().size(), 3);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    a.main.runAction("acEvidenceDochazky");
    EXPECT_TRUE(a.db.tableExists("Dochazka")) << "made on first use";
}
