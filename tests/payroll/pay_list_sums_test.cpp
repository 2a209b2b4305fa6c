/*
 * Checks the sums read over the monthly pay lists and the sickness days read from the texts of
 * gross wage rows. Most sums run over a fixture in which June has no table, so it is proved that a
 * missing month counts as zero and does not stop the query. One-off queries and the PayListSums
 * object, which gathers a span of months for the employees at once, must agree on the same rows.
 */
#include "payroll/core/queries/employee_queries.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Pay lists of eleven months (June missing): employee 1 has 100 in module 6 each month and
// 10.25 in module 7, employee 2 has 200 in module 6; months 1-3 hold module-70 rows.
struct PayLists {
    PayLists() : db(temp.path()) {
        for (int month = 1; month <= 12; ++month) {
            // Leaves June without a table, so a year holds eleven months of values.
            if (month == 6) continue;
            db.createTable(month_table_layout("Listin", month));
            const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota)"
                                           " VALUES (?, ?, ?, ?, ?)").arg(pay_list_table(month));
            db.exec(insert, {month, 1, 6, 9, 100.0});
            db.exec(insert, {month, 1, 7, 10, 10.25});
            db.exec(insert, {month, 2, 6, 9, 200.0});
        }
    }
    test::TempFolder temp;
    store::Database db;
};

} // namespace

TEST(PayListSums, TwelveMonthsWithAMissingOneSumWhatExists) {
    PayLists p;
    // Eleven months of 100; the next line is 11 x 10.25.
    EXPECT_DOUBLE_EQ(pay_list_sum(p.db, 1, 6, 1, 12), 1100.0);
    EXPECT_DOUBLE_EQ(pay_list_sum(p.db, 1, 7, 1, 12), 112.75);
    // May and July count 200 each, and June between them adds nothing.
    EXPECT_DOUBLE_EQ(pay_list_sum(p.db, 2, 6, 5, 7), 400.0);
    EXPECT_DOUBLE_EQ(pay_list_sum(p.db, 1, 6, 6, 6), 0.0);
    // A span that ends before it starts gives 0, not an error.
    EXPECT_DOUBLE_EQ(pay_list_sum(p.db, 1, 6, 7, 3), 0.0);
    EXPECT_DOUBLE_EQ(pay_list_sum(p.db, 3, 6, 1, 12), 0.0);
    // Both ends of the employee and module ranges count: 100 + 10.25 + 200 = 310.25 a month.
    EXPECT_DOUBLE_EQ(pay_list_range_sum(p.db, 1, 2, 6, 7, 1, 12), 11 * 310.25);
    EXPECT_DOUBLE_EQ(pay_list_range_sum(p.db, 2, 2, 1, 14, 1, 12), 2200.0);

    const PayListSums all(p.db, 1, 12);
    EXPECT_EQ(all.employeeCount(), 2);
    EXPECT_DOUBLE_EQ(all.sum(1, 7), 112.75);
    EXPECT_DOUBLE_EQ(all.sum(2, 6), 2200.0);
    EXPECT_DOUBLE_EQ(all.sum(2, 7), 0.0);

    EXPECT_TRUE(any_pay_list(p.db));
    // A month without a table counts as empty.
    EXPECT_TRUE(pay_list_empty(p.db, 6));
    EXPECT_FALSE(pay_list_empty(p.db, 5));
}

TEST(PayListSums, ValuesThatCancelToAHairGiveZero) {
    PayLists p;
    const QString insert = "INSERT INTO Listin02 (Mesic, Cislo_pracovnika, Modul, Hodnota) VALUES (2, 5, 10, ?)";
    p.db.exec(insert, {100.1});
    // The two values leave 0.0004, which must come out as exactly 0 by both ways of summing.
    p.db.exec(insert, {-100.0996});
    EXPECT_DOUBLE_EQ(pay_list_sum(p.db, 5, 10, 1, 12), 0.0);
    EXPECT_DOUBLE_EQ(PayListSums(p.db, 1, 12).sum(5, 10), 0.0);
}

TEST(PayListSums, SocialDiscountRoundsTheBaseAndTheDiscountUp) {
    PayLists p;
    p.db.exec("INSERT INTO Listin03 (Mesic, Cislo_pracovnika, Modul, Hodnota) VALUES (3, 1, 70, 600.2), (3, 2, 70, 400)");
    const SocialDiscount d = social_discount(p.db, 3);
    EXPECT_EQ(d.count, 2);
    // The rows add up to 600.2 + 400 = 1000.2, and the base goes up to the next whole number;
    // rounding to the nearest would give 1000.
    EXPECT_EQ(d.base, 1001);
    EXPECT_EQ(d.discount, 51);
    EXPECT_EQ(social_discount(p.db, 6).count, 0);
}

TEST(SicknessDays, PeriodsCountTheDaysOfTheRowsMonthAndBadRowsCountNothing) {
    struct Case {
        const char* text;
        int month;
        int days;
    };
    // The eight digits are day and month of the start, then day and month of the end, both days
    // included. 28 December to 5 January gives 5 days to a January row and 4 to a December one, 28
    // to 31.
    const Case cases[] = {
        {"Nem. 28120501", 1, 5},   // 28 December of the year before to 5 January
        {"Nem. 28120501", 12, 4},
        {"Nem. 01030403", 3, 4},
        {"Nem. 01033102", 2, 0},   // 31 February: no such day
        {"Nem. 10030503", 3, 0},   // ends before it starts
        {"Nem. 01019912", 1, 0},   // day 99
        {"Nem. xx010501", 1, 0},
        {"Nem. 0101", 1, 0},
        {"Nem. 28022902", 2, 0},   // 2026 has no 29 February
    };
    for (const Case& c : cases) EXPECT_EQ(sickness_days_of_row(c.text, c.month, 2026), c.days) << c.text;
}

TEST(SicknessDays, SumOverTwelveGrossWageMonthsOfTheEmployee) {
    test::TempFolder temp;
    store::Database db(temp.path());
    for (int month = 1; month <= 12; ++month) {
        db.createTable(month_table_layout("Hrube", month));
        // Every month's table holds the period 1 January to 1 January, but it gives a day only in
        // the January row. Employee 8 has the same rows and must not be counted.
        db.exec(QString("INSERT INTO Hrube%1 (Mesic, Cislo_pracovnika, Modul, Text) VALUES (?, 7, 4, ?), (?, 8, 4, ?)")
                    .arg(month, 2, 10, QChar('0')),
                {month, "Nem. 01010101", month, "Nem. 01010101"});
    }
    db.exec("INSERT INTO Hrube01 (Mesic, Cislo_pracovnika, Modul, Text) VALUES (1, 7, 4, 'Nem. 05011001')");
    db.exec("INSERT INTO Hrube02 (Mesic, Cislo_pracovnika, Modul, Text) VALUES (2, 7, 1, 'Nem. 05021002')");
    // One day from the January row plus 5 to 10 January, six days. The February period is left out
    // because its row belongs to module 1, not 4.
    EXPECT_EQ(sickness_days_by_periods(db, 7, 2026), 1 + 6);
}
