// "Čerpání dovolené": entitlement, the holiday drawn month by month and what remains.
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/outputs/holiday_drawing.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/documents/holiday_drawing_window.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll_install.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "shared/widgets/output_groups.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Employee 1: 160 hours of entitlement, 40 hours and 2 days left over, three pay lists drawing
// 24, 16 and 8 hours and 1.5 days; employee 2 (centre 7) has exactly nothing left; employee 30
// drew nothing at all.
struct Drawing {
    // The folder must already be a founded payroll folder, because the body inserts into Os_karty
    // straight away and creates nothing but the pay lists.
    explicit Drawing(const QString& folder) : db(folder) {
        // A type of None means the card table has no such column. It is added only then, since the
        // insert below names the column and would fail without it.
        if (db.fieldInfo("Os_karty", "DOVOLENA_NEVYCERPANO_HOD").type == store::FieldType::None)
            db.addField("Os_karty", store::FieldDef{"DOVOLENA_NEVYCERPANO_HOD", store::FieldType::Number});
        // The three titles are a real one, a single space and NULL, so the joining of first name
        // and title meets each form. Employee 2 starts with 8 hours and 1 day, which the rows
        // below use up exactly.
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, Titul, Stredisko, Dovolena_narok, DOVOLENA_NEVYCERPANO_HOD,"
                " Dovolena_nevycerpano) VALUES (1, 'Novák', 'Jan', 'Ing.', 3, 160, 40, 2), (2, 'Malá', 'Eva', ' ', 7, 8, 0, 1),"
                " (30, 'Nový', 'Petr', NULL, 3, 80, 0, 0)");
        const int months[] = {2, 5, 11};
        const double hours[] = {24, 16, 8};
        for (int i = 0; i < 3; ++i) {
            // The month's table has to exist before its row goes in, and the days inserted after
            // the loop rely on Listin05 from here.
            db.createTable(month_table_layout("Listin", months[i]));
            const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota) VALUES (?, ?, ?, 0, ?)")
                                       .arg(pay_list_table(months[i]));
            db.exec(insert, {months[i], 1, 72, hours[i]});
        }
        // Module 71 holds days and 72 hours. Employee 1 gets two day rows in May, so 0.5 + 1 must
        // be added up to 1.5 instead of one row replacing the other.
        db.exec("INSERT INTO Listin05 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota) VALUES (5, 1, 71, 0, 0.5), (5, 1, 71, 0, 1),"
                " (5, 2, 71, 0, 1), (5, 2, 72, 0, 8)");
    }
    // Keeps the order of the rows, so the comparisons check the sorting by number as well as the
    // selection.
    QList<int> numbers(const HolidayDrawingFilter& f) {
        QList<int> out;
        for (const HolidayDrawingRow& r : holiday_drawing(db, f)) out << r.number;
        return out;
    }
    store::Database db;
};

} // namespace

TEST(HolidayDrawing, EntitlementDrawnAndLeftByMonth) {
    test::TempFolder temp;
    found_payroll_folder(temp.path(), 2026, temp.path());
    Drawing d(temp.path());
    HolidayDrawingFilter all;
    all.employees = HolidayDrawingFilter::Employees::All;
    const QList<HolidayDrawingRow> rows = holiday_drawing(d.db, all);
    ASSERT_EQ(rows.size(), 3);
    const HolidayDrawingRow& novak = rows[0];
    EXPECT_EQ(novak.first_name, "Jan, Ing.");
    // Entitlement joins this year's hours with those left over: 160 + 40 = 200. Drawn is 24 + 16 +
    // 8 = 48, which leaves 152.
    EXPECT_DOUBLE_EQ(novak.entitlement_hours, 200);
    EXPECT_DOUBLE_EQ(novak.drawn_hours, 48);
    EXPECT_DOUBLE_EQ(novak.left_hours, 152);
    // The month arrays count from zero: index 1 is February, 4 is May and 10 is November.
    EXPECT_DOUBLE_EQ(novak.hours[1], 24);
    EXPECT_DOUBLE_EQ(novak.hours[10], 8);
    EXPECT_DOUBLE_EQ(novak.days[4], 1.5);
    // Days are reckoned apart from hours: 2 left over less 1.5 drawn.
    EXPECT_DOUBLE_EQ(novak.left_days, 0.5);
    EXPECT_EQ(rows[1].first_name, "Eva") << "a blank title adds nothing";
    EXPECT_DOUBLE_EQ(rows[1].left_days, 0);
    EXPECT_DOUBLE_EQ(rows[1].left_hours, 0);

    EXPECT_EQ(d.numbers({}), (QList<int>{1, 30})) << "nothing left: left out";
    EXPECT_EQ(d.numbers(all), (QList<int>{1, 2, 30}));
    // Both ends of the range belong to it. Employee 2 comes back although nothing is left, so a
    // range does not apply the default filter's exclusion.
    HolidayDrawingFilter range;
    range.employees = HolidayDrawingFilter::Employees::Range;
    range.from = 2;
    range.to = 30;
    EXPECT_EQ(d.numbers(range), (QList<int>{2, 30}));
    // The centre condition narrows the employee range further: employee 2 is in centre 7 and drops
    // out, employee 30 in centre 3 stays.
    range.by_centre = true;
    range.centre_from = 3;
    range.centre_to = 3;
    EXPECT_EQ(d.numbers(range), (QList<int>{30}));
    EXPECT_EQ(holiday_drawing_employee_text(range), "rozsah pracovníků od 2 do 30");
    EXPECT_EQ(holiday_drawing_centre_text(range), "rozsah kmenových středisek od 3 do 3");
    EXPECT_EQ(holiday_drawing_centre_text(all), "všechna kmenová střediska");

    const auto data = holiday_drawing_dataset(rows);
    EXPECT_EQ(data->field_names().size(), 34);
    // Dataset names count months from one, so H2 is the February value found at hours[1] above.
    EXPECT_EQ(data->row(0).at(data->field_names().indexOf("H2")).toDouble(), 24);
    EXPECT_EQ(data->row(0).at(data->field_names().indexOf("ZBYVA_H")).toDouble(), 152);
}

TEST(HolidayDrawing, TheOutputOfTheEmployeeListPrintsTheOverview) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    Drawing d(install.firm.payrollFolder());

    EmployeeListWindow list;
    list.load(main.session());
    OutputGroupWindow& group = list.documentsWindow();
    group.prepare(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
    // The output is looked up by its caption, so its place in the list does not matter; -1
    // survives when it is absent and the assertion stops the test.
    int row = -1;
    for (int i = 0; i < group.list()->count(); ++i)
        if (group.list()->item(i)->text() == "Čerpání dovolené") row = i;
    ASSERT_GE(row, 0);
    group.list()->setCurrentRow(row);
    group.choose_row(row);
    // The cast gives null for a window of another type, and the assertion keeps findChild from
    // being called on it.
    auto* window = qobject_cast<HolidayDrawingWindow*>(group.embedded());
    ASSERT_TRUE(window);

    auto* from = window->findChild<QLineEdit*>("edOd");
    auto* to = window->findChild<QLineEdit*>("edDo");
    // The window is shown and made active so that the fields can take the focus; the upper limit
    // is filled in when Tab leaves the lower one.
    group.show();
    QApplication::setActiveWindow(&group);
    EXPECT_FALSE(from->isVisibleTo(window));
    window->findChild<QRadioButton*>("rbRozsah")->setChecked(true);
    EXPECT_TRUE(from->isVisibleTo(window));
    from->setFocus();
    from->selectAll();
    QTest::keyClicks(from, "25");
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(to->text(), "25") << "a range open upwards becomes the one number";
    from->setFocus();
    // Selecting the old text makes the typed digits replace it instead of joining it. A lower
    // limit of 0 then opens the range up to 999999999.
    from->selectAll();
    QTest::keyClicks(from, "0");
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(to->text(), "999999999");

    // Back to everyone, because the printed text must also contain Malá, who has nothing left.
    window->findChild<QRadioButton*>("rbVsichni")->setChecked(true);
    const QString printed = test::preview_text_of([&] { window->findChild<QPushButton*>("btNahled")->click(); });
    EXPECT_TRUE(printed.contains("PŘEHLED  ČERPÁNÍ  DOVOLENÉ  V  ROCE  2026")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("všichni pracovníci")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Novák  Jan, Ing.")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("152,00") && printed.contains("200,00")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Malá")) << printed.toStdString();
    EXPECT_TRUE(install.told.isEmpty()) << install.told.join('\n').toStdString();
}
