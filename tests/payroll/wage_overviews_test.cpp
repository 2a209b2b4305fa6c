#include "printed_text.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/gross_wage_overview.h"
#include "payroll/core/outputs/time_worked.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// March 2026 of a new firm's payroll, its gross wages and pay list filled by the test.
struct WageMonth {
    WageMonth() {
        found_payroll_folder(temp.path(), 2026, "/");
        ensure_gross_wage_table(db, 3);
        db.createTable(month_table_layout("Listin", 3));
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, Volit_1) VALUES (1, 'Adam', 'Petr', 1), (2, 'Bílá', 'Eva', 2)");
    }
    void gross(int employee, int module, int column, double amount, const QString& date = {}, double days = 0, double hours = 0,
               std::array<std::optional<double>, 4> parts = {}) {
        GrossWageRow r;
        r.month = 3;
        r.employee = employee;
        r.module = module;
        r.column = column;
        r.amount = amount;
        r.date = date;
        r.days_worked = days;
        r.hours_worked = hours;
        r.values = parts;
        stamp_employee(db, r);
        append_gross_wage_row(db, r);
    }
    void pay(int employee, int module, int column, double value, const QString& note = {}) {
        db.exec(QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Prijmeni, Modul, Sloupec, Hodnota, Poznamka, Volit_1)"
                        " VALUES (3, ?, 'x', ?, ?, ?, ?, ?)").arg(pay_list_name(3)),
                {employee, module, column, value, note, employee});
    }
    test::TempFolder temp;
    store::Database db{temp.path()};
};

} // namespace

TEST(GrossWageOverview, StandingSalaryNotesAreReadByLength) {
    const QString salary = "ST PLAT: 05 123      20.5     164.0";
    ASSERT_EQ(salary.size(), 35);
    const auto s = read_standing_salary_note(salary);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->module, 101);
    EXPECT_EQ(s->centre, 5);
    EXPECT_EQ(s->output, 123);
    EXPECT_DOUBLE_EQ(s->days, 20.5);
    EXPECT_DOUBLE_EQ(s->hours, 164);
    EXPECT_EQ(s->name, "stálý plat");
    EXPECT_FALSE(read_standing_salary_note(salary.left(34)));
    EXPECT_FALSE(read_standing_salary_note("OS OH 1  05 12 x"));
    const auto empty_name = read_standing_salary_note("OS OH 1  05 123  ");
    ASSERT_TRUE(empty_name);
    EXPECT_EQ(empty_name->module, 102);
    EXPECT_EQ(empty_name->name, "");
    EXPECT_EQ(read_standing_salary_note("OS OH 1  05 123 Prémie za kvalitu")->name, "Prémie za kvalitu");
    EXPECT_FALSE(read_standing_salary_note("zálohová daň"));
    EXPECT_DOUBLE_EQ(rounded_column_total(100.20), 101);
    EXPECT_DOUBLE_EQ(rounded_column_total(100.00), 100);
}

TEST(GrossWageOverview, RowsOfTheFilterInColumnAndDateOrderWithTheControlOfAll) {
    WageMonth m;
    m.gross(1, 1, 1, 1000, "12.03.", 1, 7.5);
    m.gross(1, 1, 1, 1234.5, "", 0, 0, {{std::nullopt, 1000, std::nullopt, 234.5}});
    m.gross(1, 4, 3, 800);
    m.gross(2, 1, 1, 5000);  // outside the filter
    m.pay(1, 1, 2, 20000, "ST PLAT: 05 123      20.0     160.0");
    m.pay(1, 2, 0, 23034.5);
    m.pay(2, 2, 0, 5000);
    m.pay(1, 4, 3, 800);
    OutputFilter filter;
    filter.aspects[0] = 1;
    const auto rows = gross_overview_rows(m.db, filter, 3);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].date, "") << "a blank date sorts before the dated rows of its column";
    EXPECT_DOUBLE_EQ(rows[1].hours_worked, 7.5);
    EXPECT_EQ(rows[1].date_day, 12);
    EXPECT_EQ(rows[2].module, 101);
    EXPECT_EQ(rows[2].salary_name, "stálý plat");
    EXPECT_DOUBLE_EQ(rows[2].days_worked, 20);
    EXPECT_EQ(rows[3].column, 3);

    StatutoryParameters statutory;
    const auto lookups = read_gross_overview_lookups(m.db, 3, statutory, {{1, "mzda"}, {2, "plat"}, {3, "nemoc"}});
    GrossOverviewRow only_two_parts = rows[0];
    GrossOverviewLookups with_headings = lookups;
    with_headings.part_headings[1] = {"A", "B", "C", "D"};
    EXPECT_EQ(gross_row_breakdown(only_two_parts, with_headings), "1 000,00  B , 234,50  D");

    // The template's dataset: whole crowns, halves to even; hours as they are.
    const auto breakdown = gross_breakdown_dataset(rows, {{1, "mzda"}});
    ASSERT_EQ(breakdown->size(), 4);
    const int amount = static_cast<int>(breakdown->field_names().indexOf("Kc_cel"));
    const int hours = static_cast<int>(breakdown->field_names().indexOf("Hod_od"));
    EXPECT_EQ(breakdown->row(0).at(amount).toInt(), 1234) << "1 234.50";
    EXPECT_DOUBLE_EQ(breakdown->row(1).at(hours).toDouble(), 7.5);
    EXPECT_TRUE(breakdown->row(0).at(static_cast<int>(breakdown->field_names().indexOf("Mes"))).isNull()) << "no date, no month";

    const GrossControlTotals control = read_gross_control_totals(m.db, 3);
    EXPECT_DOUBLE_EQ(control.gross, 28034.5) << "every employee of the pay list";
    GrossOverviewOptions options;
    const QString text = test::printed_text(m.temp, gross_overview_report(false),
                                            gross_overview_sources(rows, lookups, control, options, 3, {}, "V1: 1", 2026));
    EXPECT_TRUE(text.contains("PŘEHLED HRUBÝCH MEZD za období březen 2026")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Sloupec celkem:\\s+2 234,50\\s+zaokr.: 2 235,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("20\\s+\\.\\.\\s+160\\s+\\.\\.\\s+\\.\\.\\s+20 000,00\\s+\\.\\.\\s+5\\s+123\\s+stálý plat")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("HRUBÁ CELKEM\\s+22 235,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("SOCIÁLNÍ DÁVKY\\s+800,00")));
    EXPECT_TRUE(text.contains(QRegularExpression("CELKEM\\s+23 035,00 Kč")));
    EXPECT_TRUE(text.contains(QRegularExpression("KONTROLNÍ SOUČET")));
    EXPECT_TRUE(text.contains(QRegularExpression("HRUBÁ CELKEM\\s+28 034,50")));
}

TEST(TimeWorked, TheMonthsGridAndCalendarValues) {
    const auto march = month_grid(3, 2026);  // 1 March 2026 is a Sunday
    EXPECT_EQ(march[5], 0);
    EXPECT_EQ(march[6], 1);
    EXPECT_EQ(march[36], 31) << "the sixth week is needed";
    EXPECT_EQ(month_grid(6, 2026)[0], 1) << "1 June 2026 is a Monday";
    EXPECT_EQ(calendar_value(8), "  8     ");
    EXPECT_EQ(calendar_value(7.5), "  7,50  ");
    EXPECT_EQ(calendar_value(0), "        ");
}

TEST(TimeWorked, EntriesByDateKindAndWeekday) {
    WageMonth m;
    m.gross(1, 1, 1, 0, "01.03.", 1, 8);  // Sunday
    m.gross(1, 1, 1, 0, "02.03.", 1, 7.5);
    m.gross(1, 3, 4, 0, "02.03.", 0, 0.5);
    m.gross(1, 1, 1, 0, "27.02.", 1, 8);  // last month's date
    m.gross(1, 1, 1, 0, "", 0, 0);        // nothing: ignored
    m.gross(1, 1, 1, 0, "", 2, 16);
    m.gross(1, 4, 3, 0, "03.03.", 1, 8);  // a benefit: not worked time
    m.gross(2, 1, 1, 0, "10.03.", 1, 8);
    const auto all = time_worked(m.db, OutputFilter{}, 3, 2026, {});
    ASSERT_EQ(all.size(), 2u);
    const TimeWorkedEmployee& e = all[0];
    EXPECT_DOUBLE_EQ(e.by_day[1].hours, 8);
    EXPECT_DOUBLE_EQ(e.by_day[1 - 1].hours, 8);
    EXPECT_DOUBLE_EQ(e.by_day[2 - 1].hours, 8) << "7.5 + 0.5 on the 2nd";
    EXPECT_DOUBLE_EQ(e.in_month.days, 2);
    EXPECT_DOUBLE_EQ(e.other_date.hours, 8);
    EXPECT_DOUBLE_EQ(e.no_date.days, 2);
    EXPECT_DOUBLE_EQ(e.weekend.hours, 8);
    EXPECT_DOUBLE_EQ(e.working_days.hours, 8);
    EXPECT_DOUBLE_EQ(e.by_day[26].hours, 0) << "another month's day is not in the calendar";

    TimeWorkedChoice undated_only{false, false, true};
    const auto undated = time_worked(m.db, OutputFilter{}, 3, 2026, undated_only);
    ASSERT_EQ(undated.size(), 1u) << "employee 2 has dated entries only";

    const QString calendar = test::printed_text(m.temp, time_worked_calendar_report(),
                                                time_worked_sources(all, true, 3, {}, {}, 2026));
    EXPECT_TRUE(calendar.contains(QRegularExpression("DENNÍ\\s+ODPRACOVANÁ\\s+DOBA\\s+-\\s+březen 2026"))) << calendar.toStdString();
    EXPECT_TRUE(calendar.contains(QRegularExpression("30\\.\\s+31\\."))) << "the sixth week prints";
    EXPECT_TRUE(calendar.contains(QRegularExpression("01\\.\\s*\\ndny:\\s+1\\s*\\nhodiny:\\s+8\\s*\\n"))) << calendar.toStdString();
    const QString line = test::printed_text(m.temp, time_worked_line_report(), time_worked_sources(all, false, 3, {}, {}, 2026));
    EXPECT_TRUE(line.contains(QRegularExpression("Ne\\s*\\|Po"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QRegularExpression("jiné\\s+datum:\\s+1\\s+/\\s+8"))) << line.toStdString();
}
