/*
 * Checks how pay list rows of several months become browse rows, and how those become headers,
 * cell texts and a detailed summary. The first test reads a small database through a parsed month
 * selection, then passes the same rows on to sorting and formatting, so its later expectations
 * depend on the order left by the last sort. The second test needs no database: it fills one row
 * and the module layout by hand.
 */
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/item_statistics/pay_list_browse.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Builds months 1 to 3 for two employees. The tables are created first, since the inserts name
// them directly, and the values are chosen so that each odd case appears in one known month.
struct BrowseFixture {
    BrowseFixture() {
        for (int m = 1; m <= 3; ++m) payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
        // Employee 2 (Adam) earns in all three months; employee 1 (Žák, Žáková from March) has
        // deductions that cancel out in February and only a payout in March.
        for (int m = 1; m <= 3; ++m) row(m, 2, "Adam", 1, 1, 1000 * m);
        row(1, 1, "Žák", 1, 1, 500);
        row(2, 1, "Žák", 10, 20, 300);
        row(2, 1, "Žák", 10, 20, -300);
        row(3, 1, "Žáková", 14, 40, 700);
        row(3, 1, "Žáková", 62, 0, 9999);  // a derived row: not part of the browse
    }
    // The month is padded to two digits, so 3 gives the table Listin03. The surname is decoded
    // from UTF-8 because it holds Czech letters.
    void row(int m, int employee, const char* surname, int module, int column, double value) {
        payroll.insert(QStringLiteral("Listin%1").arg(m, 2, 10, QLatin1Char('0')),
                       {{"Mesic", m}, {"Cislo_pracovnika", employee}, {"Prijmeni", QString::fromUtf8(surname)},
                        {"Jmeno", "A"}, {"Modul", module}, {"Sloupec", column}, {"Hodnota", value}});
    }
    // The selection is given as text and parsed, so the fixture passes through the same parser as
    // typed limits would.
    std::vector<BrowseRow> rows(BrowseMode mode) {
        StatisticsSelectionTexts t;
        t.month_from = QStringLiteral("1");
        t.month_to = QStringLiteral("3");
        return pay_list_browse_rows(payroll, StatisticsSelection::parse(t), mode);
    }
    // Must stay declared before the database: members are initialised in this order, and the
    // database opens a folder made inside this one. It is also destroyed last.
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
};

} // namespace

TEST(PayListBrowse, RowsByMonthsOrSummedWithEmptyCellsForNothing) {
    BrowseFixture f;
    std::vector<BrowseRow> by_months = f.rows(BrowseMode::ByMonths);
    ASSERT_EQ(by_months.size(), 6u);
    // Employee and month are folded into one number: 11 is employee 1 in month 1. The rows come by
    // employee and then month, so indexes 0 to 2 are employee 1 and 3 to 5 are Adam.
    EXPECT_EQ(by_months[0].employee * 10 + by_months[0].month, 11);
    EXPECT_TRUE(by_months[1].columns.isEmpty());  // February's deductions cancel out
    EXPECT_DOUBLE_EQ(by_months[2].column(40), 700);  // only a payout: still a row
    EXPECT_FALSE(by_months[2].columns.contains(0));

    std::vector<BrowseRow> summed = f.rows(BrowseMode::Summed);
    ASSERT_EQ(summed.size(), 2u);
    EXPECT_EQ(summed[0].surname, QStringLiteral("Žáková"));  // the name of the last month
    // Adam's 1 000, 2 000 and 3 000 in column 1. A summed row belongs to no single month, hence
    // month 0 below.
    EXPECT_DOUBLE_EQ(summed[1].column(1), 6000);
    EXPECT_EQ(summed[1].month, 0);

    sort_browse_rows(summed, BrowseOrder::Name);
    EXPECT_EQ(summed[0].surname, QStringLiteral("Adam"));
    // Month goes first and the name decides within it, so index 1 is Žák in January and index 3 is
    // Žák in February.
    sort_browse_rows(by_months, BrowseOrder::MonthName);
    EXPECT_EQ(by_months[0].surname, QStringLiteral("Adam"));
    EXPECT_EQ(by_months[1].surname, QStringLiteral("Žák"));
    EXPECT_EQ(by_months[5].month, 3);

    PayrollSettingsRecord settings;
    settings.module_columns[PayrollSettingsRecord::module_first_slot(14)] = 30;
    EXPECT_EQ(browse_last_column(by_months, settings), 40);  // a column past module 14's is shown
    const QStringList headers = browse_headers(BrowseMode::ByMonths, BrowseOrder::MonthName, 40);
    EXPECT_EQ(headers.mid(0, 4), (QStringList{"měsíc", "číslo prac.", "příjmení", "jméno"}));
    EXPECT_EQ(headers.last(), QStringLiteral("sl. 40"));
    const QList<QStringList> cells = browse_cells(by_months, BrowseMode::ByMonths, BrowseOrder::MonthName, 40);
    EXPECT_EQ(cells[0].mid(0, 5), (QStringList{"1", "2", "Adam", "A", "1 000,00"}));
    // Four leading cells come before column 1, so column n stands at index 4 + n - 1 and column 20
    // at index 23.
    EXPECT_EQ(cells[3].value(4 + 19), QString());  // Žák's February column 20: empty, not 0
}

TEST(PayListBrowse, TheDetailOfARowItemByItem) {
    BrowseFixture f;
    PayrollSettingsRecord settings;
    // Both slots are written even for a module of one column, where first and last are equal.
    auto set = [&](int module, int first, int last) {
        settings.module_columns[PayrollSettingsRecord::module_first_slot(module)] = std::int8_t(first);
        settings.module_columns[PayrollSettingsRecord::module_last_slot(module)] = std::int8_t(last);
    };
    set(1, 1, 2);
    set(2, 3, 3);
    set(7, 21, 21);
    set(10, 20, 20);
    set(14, 40, 40);
    BrowseRow row;
    // The amounts balance: 30 000 less 1 950 in module 7 and 1 500,50 in module 10 leaves 26
    // 549,50 in column 40. The two deductions add up to the 3 450,50 expected below.
    row.columns = {{1, 30000}, {3, 30000}, {20, 1500.5}, {21, 1950}, {40, 26549.5}};
    const BrowseSummary s = browse_summary(row, settings);
    EXPECT_EQ(s.gross, QStringLiteral("30 000,00 Kč"));
    EXPECT_EQ(s.statutory, QStringLiteral("1 950,00 Kč"));
    EXPECT_EQ(s.other_deductions, QStringLiteral("1 500,50 Kč"));
    EXPECT_EQ(s.deductions, QStringLiteral("3 450,50 Kč"));
    EXPECT_EQ(s.advance, QStringLiteral("..     "));  // module 13 not used
    EXPECT_EQ(s.payout, QStringLiteral("26 549,50 Kč"));
    PayrollLookups names;
    // Module 1 spans columns 1 and 2, so there are two items although the row has no value in
    // column 2. The lookups are empty, which gives the text for an unknown column.
    const QStringList gross = browse_items(&row, {1}, settings, names);
    ASSERT_EQ(gross.size(), 2);
    EXPECT_TRUE(gross[0].startsWith(QStringLiteral("01-neznámý sloupec..."))) << gross[0].toStdString();
    EXPECT_EQ(gross[0].size(), 23 + 14);
    EXPECT_TRUE(gross[0].endsWith(QStringLiteral("30 000,00")));
    EXPECT_TRUE(browse_items(&row, {3}, settings, names).isEmpty());  // module 3 not used
}
