/*
 * Checks how the gross wage rows of a month are browsed, copied to other employees and summed up,
 * and how typed corrections, benefit records and entry columns are read. The browsing, copying and
 * summary tests each build a fresh MonthRows, whose few rows are chosen so that filters, sort
 * orders and sums give different, countable results. The last two tests do without it: one works
 * on plain values and text, the other on a parameter table of its own.
 */
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/gross/entry_columns.h"
#include "payroll/core/gross/gross_wage_browse.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Employees 7, 8 and 9 (9 with optional aspect 1 = 0); a month of four rows.
struct MonthRows {
    // The order matters: the cards must exist before stamp_employee can read them, and the month's
    // table before a row is appended.
    MonthRows() : db(temp.path()) {
        create_missing_payroll_tables(db);
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, Volit_1) VALUES (7, 'Novák', 'Jan', 3),"
                " (8, 'Adam', 'Petr', 5), (9, 'Zeman', 'Ota', 0)");
        ensure_gross_wage_table(db, 3);
        for (auto [employee, column, centre] : {std::tuple{7, 2, 10}, {8, 2, 5}, {7, 4, 0}, {9, 2, 7}}) {
            GrossWageRow r;
            r.month = 3;
            r.employee = employee;
            r.module = 1;
            r.column = column;
            r.cost_centre = centre;
            r.days_worked = 1;
            // Lies below the thousandth under which a figure is not copied, so the copying test
            // can expect a blank.
            r.hours_worked = 0.0005;
            r.values[0] = 8;
            // Gives 200 for column 2 and 400 for column 4, hence 600 for employee 7 in the
            // summaries.
            r.amount = 100.0 * column;
            stamp_employee(db, r);
            append_gross_wage_row(db, r);
            ids << r.id;
        }
    }
    // Keeps row order and repeats, so one comparison checks both the filter and the sorting.
    QList<int> employees(const QList<GrossWageRow>& rows) {
        QList<int> list;
        for (const GrossWageRow& r : rows)
            list << r.employee;
        return list;
    }
    // Must stay declared before db, which is built from its path and has to be closed before the
    // folder goes.
    test::TempFolder temp;
    store::Database db;
    QList<qint64> ids;
};

} // namespace

TEST(GrossWageBrowse, FiltersAreBoundNumbersAndOrdersSortTheRows) {
    MonthRows m;
    EXPECT_EQ(gross_wage_order_names().size(), 9);
    EXPECT_EQ(m.employees(browse_gross_wages(m.db, 3, "", "", 0)), QList<int>({7, 8, 7, 9}));
    EXPECT_EQ(m.employees(browse_gross_wages(m.db, 3, "7", "", 0)), QList<int>({7, 7}));
    // The space before the 2 does not spoil the filter.
    EXPECT_EQ(m.employees(browse_gross_wages(m.db, 3, "", " 2", 1)), QList<int>({7, 8, 9}));
    EXPECT_EQ(m.employees(browse_gross_wages(m.db, 3, "7", "4", 0)), QList<int>({7}));
    // Centres run 0, 5, 7, 10, so the row of employee 7 without a real centre comes first and the
    // other one last.
    EXPECT_EQ(m.employees(browse_gross_wages(m.db, 3, "", "", 4)),
              QList<int>({7, 8, 9, 7})); // by cost centre
    EXPECT_EQ(m.employees(browse_gross_wages(m.db, 3, "", "", 7)), QList<int>({8, 7, 7, 9})); // by surname
    // A filter that is not a number finds nothing. Were it pasted into the query text, it would
    // return all four rows.
    EXPECT_TRUE(browse_gross_wages(m.db, 3, "7 OR 1=1", "", 0).isEmpty());
}

TEST(GrossWageBrowse, CopyingARowReachesEveryOtherEmployeeOfTheRange) {
    MonthRows m;
    // Empty limits mean all employees. The source row belongs to 7, who is skipped, so only 8 and
    // 9 get a copy.
    EXPECT_EQ(copy_gross_wage_row(m.db, 3, m.ids[0], "", "", false), 2);
    QList<GrossWageRow> copies = browse_gross_wages(m.db, 3, "9", "", 0);
    ASSERT_EQ(copies.size(), 2);
    const GrossWageRow& copy = copies[1];
    // The name comes from the receiving employee's own card, not from the copied row.
    EXPECT_EQ(copy.surname, "Zeman");
    EXPECT_EQ(copy.column, 2);
    EXPECT_EQ(copy.cost_centre, 10);
    EXPECT_DOUBLE_EQ(*copy.days_worked, 1);
    EXPECT_FALSE(copy.hours_worked.has_value()); // a thousandth or less is not copied
    EXPECT_FALSE(copy.amount.has_value());
    EXPECT_FALSE(copy.values[0].has_value());
    // The card of employee 9 has 0 here, which becomes a blank, while employee 8 gets the 5 of his
    // card.
    EXPECT_FALSE(copy.aspects[0].has_value());
    EXPECT_EQ(browse_gross_wages(m.db, 3, "8", "", 0).back().aspects[0], 5);

    EXPECT_EQ(copy_gross_wage_row(m.db, 3, m.ids[2], "8", "8", true), 1);
    const GrossWageRow with_amount = browse_gross_wages(m.db, 3, "8", "4", 0).front();
    EXPECT_DOUBLE_EQ(with_amount.amount_or_zero(), 400);
    EXPECT_DOUBLE_EQ(*with_amount.values[0], 8);
    EXPECT_FALSE(with_amount.cost_centre.has_value()); // 0 is not copied
    // The range holds only the owner of the row, so nothing is written.
    EXPECT_EQ(copy_gross_wage_row(m.db, 3, m.ids[0], "7", "7", true), 0);
    EXPECT_EQ(copy_done_message(2), "Soubor byl úspěšně rozšířen.\r\n\r\nPočet nově zapsaných vět: 2");
}

TEST(GrossWageBrowse, SummariesGroupByTheirPagesKeys) {
    MonthRows m;
    const QList<GrossSummaryRow> by_employee = gross_summary(m.db, 3, GrossSummary::Employee);
    ASSERT_EQ(by_employee.size(), 3);
    EXPECT_EQ(by_employee[0].keys, QList<int>({7}));
    EXPECT_DOUBLE_EQ(by_employee[0].sums[0], 600);
    EXPECT_DOUBLE_EQ(by_employee[0].sums[1], 2);
    const QList<GrossSummaryRow> by_column = gross_summary(m.db, 3, GrossSummary::ColumnEmployee);
    ASSERT_EQ(by_column.size(), 4);
    // Groups are sorted by column and then employee: (2,7), (2,8), (2,9), (4,7).
    EXPECT_EQ(by_column[2].keys, QList<int>({2, 9}));
    EXPECT_EQ(gross_summary(m.db, 3, GrossSummary::Column).size(), 2);
}

// The correction is mended one field at a time, and each check shows the next fault. The date
// depends on the year: 3102 is refused, while 2902 passes for the leap year 2024. Centre and
// output are checked once their flags are set.
TEST(GrossWageBrowse, TheCorrectionChecksAndTheBenefitRecordKeepsItsHead) {
    PayrollLookups lookups;
    GrossWageCorrection c{"0", "", "", "", false, false};
    EXPECT_EQ(correction_fault(c, 2025, lookups)->message, "Nezadali jste číslo pracovníka.");
    c.employee = "7";
    c.date = "3102";
    EXPECT_EQ(correction_fault(c, 2025, lookups)->field, CorrectionField::Date);
    c.date = "2902";
    EXPECT_TRUE(correction_fault(c, 2024, lookups) == std::nullopt);
    c.centre_enabled = true;
    EXPECT_EQ(correction_fault(c, 2024, lookups)->message, "Není zadané středisko.");
    c.centre = "3";
    c.output_enabled = true;
    c.output = "17";
    EXPECT_EQ(correction_fault(c, 2024, lookups)->message, "Výkon není povolen.");
    EXPECT_EQ(stored_date("0503"), "05.03.");
    EXPECT_EQ(typed_date("05.03."), "0503");

    // A fixed-width text: the first 22 characters are the head, then come two day counts, their
    // two rates, and two more pairs of days and rate. Days take 3 characters and rates 6, so 22 +
    // 36 gives 58.
    const QString text = QString("N") + "  12" + "0103" + "1503" + " 12345,67" + "002" + "012" + "000400" +
                         "000500" + "010" + "000300" + "020" + "000600";
    ASSERT_EQ(text.size(), 58);
    const BenefitDays b = read_benefit_days(text);
    EXPECT_EQ(b.days, (std::array<int, 4>{2, 12, 10, 20}));
    EXPECT_EQ(b.rates, (std::array<int, 4>{400, 500, 300, 600}));
    BenefitDays changed = b;
    changed.days[0] = 3;
    const QString rebuilt = with_benefit_days(text, changed);
    EXPECT_EQ(rebuilt.left(22), text.left(22));
    EXPECT_EQ(read_benefit_days(rebuilt).days[0], 3);
    EXPECT_EQ(read_benefit_days(rebuilt).rates, b.rates);
}

TEST(EntryColumns, ModulesOneThreeFourAndTheNamedCompensationColumns) {
    test::TempFolder temp;
    store::Database db(temp.path());
    create_missing_payroll_tables(db);
    db.exec("INSERT INTO Ridici (Modul, Sloupec, text) VALUES (1, 1, 'Mzda'), (2, 5, 'Sociální'), (4, 12, "
            "'Karanténa'),"
            " (5, 30, 'Náhrada nemoc'), (5, 31, 'Jiná dávka'), (3, 9, 'Naturální')");
    StatutoryParameters s;
    // Of module 5 only a column named in the parameters is offered, so 30 is listed and 31 is not.
    // Module 2 is left out altogether.
    s.sickness_compensation_column = 30;
    QStringList names;
    for (const ColumnParameters& c : entry_columns(db, s))
        names << c.name;
    EXPECT_EQ(names, QStringList({"Mzda", "Naturální", "Karanténa", "Náhrada nemoc"}));
    EXPECT_EQ(entry_page_of(4), EntryPage::QuarantineAllowance);
    EXPECT_EQ(entry_page_of(5), EntryPage::Compensation);
    EXPECT_EQ(entry_page_of(3), EntryPage::Common);
}
