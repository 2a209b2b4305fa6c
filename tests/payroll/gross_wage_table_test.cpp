/*
 * Checks the monthly gross wage table, the pay list that goes stale when it changes, and the
 * monthly table of blocked values. Rows are built in memory, appended, and read back through the
 * functions under test or by direct SQL where the stored form matters. Appending or saving a new
 * row fills in its id, which later updates, deletions and lookups rely on. The month's table has
 * to be created by its ensure function before the first row is written.
 */
#include "payroll/core/gross/blocked_values.h"
#include "payroll/core/gross/gross_wage_changes.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Holds one employee card, with aspects 1 and 3 filled and 2 left out, so a test can tell a copied
// value from a blank.
struct GrossWageFolder {
    GrossWageFolder() : db(temp.path()) {
        create_missing_payroll_tables(db);
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, Volit_1, Volit_3) VALUES (7, 'Nováková', "
                "'Jana', 4, 9)");
    }
    test::TempFolder temp;
    store::Database db;
};

// Sets only the fields given here; the other optional ones stay blank. Month 3 is fixed, so the
// tests must create the table of that month. The row carries no name until stamp_employee is
// called.
GrossWageRow wage_row(int employee, int column, double amount) {
    GrossWageRow r;
    r.month = 3;
    r.employee = employee;
    r.module = 1;
    r.column = column;
    r.column_name = "Mzda";
    r.amount = amount;
    return r;
}

} // namespace

TEST(GrossWageTable, FirstOpeningCreatesTheMonthWithThirtyThreeFieldsAndNoIndex) {
    GrossWageFolder f;
    // The result tells whether the table was created by this call, so the second one returns false
    // and leaves the table alone.
    EXPECT_TRUE(ensure_gross_wage_table(f.db, 3));
    EXPECT_FALSE(ensure_gross_wage_table(f.db, 3));
    const store::TableDef def = f.db.tableDef("Hrube03");
    EXPECT_EQ(def.fields.size(), 33);
    EXPECT_TRUE(def.indexes.empty());
    EXPECT_EQ(gross_wage_table_name(11), "Hrube11");
}

TEST(GrossWageTable, BlankFieldsStayNullAndTheCardIsCopiedAsItIsNow) {
    GrossWageFolder f;
    ensure_gross_wage_table(f.db, 3);
    GrossWageRow r = wage_row(7, 2, 1220.0);
    r.hours_worked = 8;
    r.values[0] = 8;
    r.values[1] = 152.5;
    r.date = "05.03.";
    stamp_employee(f.db, r);
    append_gross_wage_row(f.db, r);
    EXPECT_GT(r.id, 0);
    // The row took its name from the card when it was stamped. A later change of the card must not
    // reach it, so Nováková is still expected below.
    f.db.exec("UPDATE Os_karty SET Prijmeni = 'Dvořáková'");

    // Counted in SQL because the stored form matters: a field never filled must be NULL and not 0.
    EXPECT_EQ(
        f.db.scalar("SELECT COUNT(*) FROM Hrube03 WHERE Dny_od IS NULL AND Stroj IS NULL AND Kc3 IS NULL"
                    " AND Stredisko IS NULL AND Volit_2 IS NULL")
            .toInt(),
        1);
    const GrossWageRow back = read_gross_wage_row(f.db, 3, r.id);
    EXPECT_EQ(back.surname, "Nováková");
    EXPECT_EQ(back.first_name, "Jana");
    EXPECT_EQ(back.aspects[0], 4);
    EXPECT_EQ(back.aspects[2], 9);
    EXPECT_FALSE(back.aspects[1].has_value());
    EXPECT_EQ(back.date, "05.03.");
    EXPECT_DOUBLE_EQ(*back.values[1], 152.5);
    EXPECT_FALSE(back.days_worked.has_value());
    EXPECT_DOUBLE_EQ(back.amount_or_zero(), 1220.0);

    GrossWageRow corrected = back;
    corrected.amount = 1300.0;
    update_gross_wage_row(f.db, corrected);
    EXPECT_DOUBLE_EQ(read_gross_wage_rows(f.db, 3).front().amount_or_zero(), 1300.0);
    // No row has this id, and reading it must throw, not return an empty row.
    EXPECT_THROW(read_gross_wage_row(f.db, 3, r.id + 5), ActionError);
}

TEST(GrossWageTable, SumsByEmployeeAndColumnTakeBlankAsZero) {
    GrossWageFolder f;
    ensure_gross_wage_table(f.db, 3);
    for (auto [employee, column, amount] :
         {std::tuple{7, 2, 100.25}, {7, 2, 50.0}, {7, 4, 10.0}, {9, 2, 1.0}}) {
        GrossWageRow r = wage_row(employee, column, amount);
        r.days_worked = 1;
        append_gross_wage_row(f.db, r);
    }
    // This row falls into the group of employee 9 and column 2, whose sum must stay 1.0.
    GrossWageRow blank = wage_row(9, 2, 0);
    blank.amount.reset();
    append_gross_wage_row(f.db, blank);

    const QList<GrossWageSum> sums = gross_wage_sums(f.db, 3);
    // Five rows make three groups, sorted by employee and then column: (7,2), (7,4), (9,2). The
    // first adds 100.25 and 50 to 150.25, and the 10 of column 4 brings employee 7 to 160.25.
    ASSERT_EQ(sums.size(), 3);
    EXPECT_EQ(sums[0].employee, 7);
    EXPECT_EQ(sums[0].column, 2);
    EXPECT_DOUBLE_EQ(sums[0].amount, 150.25);
    EXPECT_DOUBLE_EQ(sums[0].days_worked, 2);
    EXPECT_DOUBLE_EQ(sums[2].amount, 1.0);
    // No row has this figure filled, so a plain SQL SUM would give NULL; the result must be 0.
    EXPECT_DOUBLE_EQ(sums[2].hours_secondary, 0);
    EXPECT_DOUBLE_EQ(gross_totals_by_employee(f.db, 3).value(7), 160.25);
    EXPECT_DOUBLE_EQ(gross_totals_by_column(f.db, 3, 7).value(4), 10.0);
    // The table of month 4 was never created, which counts as no rows and not as an error.
    EXPECT_TRUE(gross_wage_sums(f.db, 4).isEmpty());
}

TEST(GrossWageTable, DeletingACompensationRowTakesItsRegisterRecordsOfTheMonth) {
    GrossWageFolder f;
    ensure_gross_wage_table(f.db, 3);
    GrossWageRow r = wage_row(7, 30, 800);
    r.module = 5;
    append_gross_wage_row(f.db, r);
    f.db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Id_hrube, Mesic) VALUES (7, ?, 3)", {r.id});
    // Every month has its own table, so the same row id can turn up in another month. Deleting the
    // row must match the month as well as the id, and this record of month 2 has to survive.
    f.db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Id_hrube, Mesic) VALUES (7, ?, 2)", {r.id});
    delete_gross_wage_row(f.db, 3, r.id);
    EXPECT_TRUE(read_gross_wage_rows(f.db, 3).isEmpty());
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Nahrady").toInt(), 1);
    EXPECT_EQ(f.db.scalar("SELECT Mesic FROM Nahrady").toInt(), 2);
}

TEST(GrossWageChanges, LeavingWithChangesDeletesTheMonthsPayListAndKeepsItsBlockedValues) {
    GrossWageFolder f;
    f.db.createTable(month_table_layout("Listin", 3));
    ensure_blocked_table(f.db, 3);
    BlockedValues blocked;
    blocked.employee = 7;
    blocked[BlockedFigure::Tax] = {1500, 20};
    save_blocked_values(f.db, 3, blocked);
    GrossWageChanges changes;
    // Nothing was marked as changed yet, so the pay list stays and there is no message.
    EXPECT_TRUE(drop_stale_pay_list(f.db, changes, 3, 2025).isEmpty());
    EXPECT_TRUE(f.db.tableExists("Listin03"));
    changes.mark();
    const QString message = drop_stale_pay_list(f.db, changes, 3, 2025);
    EXPECT_FALSE(f.db.tableExists("Listin03"));
    EXPECT_TRUE(message.startsWith(
        "Protože byl změněný soubor hrubých mezd,\r\nbyla vymazaná výplatní listina za  "));
    EXPECT_TRUE(message.endsWith("stisknutím tlačítka  \"ZPRACUJ  VÝPLATY\" ."));
    // Once the list is gone, a further call has nothing to tell.
    EXPECT_TRUE(drop_stale_pay_list(f.db, changes, 3, 2025).isEmpty());
    // The overrides stay for the next computation of the month.
    EXPECT_EQ(blocked_values_of(f.db, 3, 7)->pairs[5].absolute, 1500);
}

TEST(BlockedValues, APairReplacesShiftsOrLeavesTheFigure) {
    struct Case {
        int absolute, difference;
        double computed, expected;
        bool blocked;
    };
    // A nonzero absolute value takes the place of the computed one, and the difference is then
    // added: 1500 and 20 give 1520, whatever was computed. With absolute 0 only the shift applies,
    // 2000 - 100 = 1900. Zero in both means not blocked, so a figure cannot be forced to 0 by an
    // absolute value of 0.
    for (const Case& c : {Case{0, 0, 2000, 2000, false}, Case{0, -100, 2000, 1900, true},
                          Case{1500, 20, 980, 1520, true}, Case{1500, 0, 980, 1500, true}}) {
        const BlockedPair p{c.absolute, c.difference};
        EXPECT_DOUBLE_EQ(p.applied_to(c.computed), c.expected) << c.absolute << " " << c.difference;
        EXPECT_EQ(p.blocked(), c.blocked);
    }
    EXPECT_EQ(blocked_value_text(0), "...");
    EXPECT_EQ(blocked_value_text(-100), "-100");
}

TEST(BlockedValues, TheFirstRowOfAnEmployeeCountsAndAMissingTableBlocksNothing) {
    GrossWageFolder f;
    EXPECT_FALSE(blocked_values_of(f.db, 3, 7).has_value());
    EXPECT_TRUE(ensure_blocked_table(f.db, 3));
    EXPECT_EQ(f.db.tableDef("Blok03").fields.size(), 14);

    BlockedValues first;
    first.employee = 7;
    first[BlockedFigure::Social].difference = -100;
    save_blocked_values(f.db, 3, first);
    // A second row for the same employee is accepted. The lookup goes on returning the first one
    // whole and does not merge in the Tax pair of the second.
    BlockedValues second;
    second.employee = 7;
    second[BlockedFigure::Tax] = {1500, 20};
    save_blocked_values(f.db, 3, second);
    BlockedValues other;
    other.employee = 2;
    save_blocked_values(f.db, 3, other);

    const auto seven = blocked_values_of(f.db, 3, 7);
    ASSERT_TRUE(seven.has_value());
    EXPECT_EQ(seven->id, first.id);
    EXPECT_EQ((*seven)[BlockedFigure::Social].difference, -100);
    EXPECT_FALSE((*seven)[BlockedFigure::Tax].blocked());
    EXPECT_EQ(f.db.scalar("SELECT socialni_dif FROM Blok03 WHERE Pocitadlo = ?", {first.id}).toInt(), -100);

    // The row already has its id, so saving changes it in place. The count of three rows below
    // shows that none was added.
    first[BlockedFigure::HealthBase].absolute = 30000;
    save_blocked_values(f.db, 3, first);
    EXPECT_EQ(blocked_values_of(f.db, 3, 7)->pairs[2].absolute, 30000);

    const QList<BlockedValues> rows = read_blocked_rows(f.db, 3);
    ASSERT_EQ(rows.size(), 3);
    // Rows are sorted by employee and then by age, so employee 2 comes first although saved last.
    EXPECT_EQ(rows[0].employee, 2);
    EXPECT_EQ(rows[2].id, second.id);

    delete_blocked_values(f.db, 3, first.id);
    // With the first row deleted, the second one takes effect.
    EXPECT_EQ(blocked_values_of(f.db, 3, 7)->id, second.id);
    // An id that is not in the table must throw; the row is not quietly added as new.
    first.id = 999;
    EXPECT_THROW(save_blocked_values(f.db, 3, first), ActionError);
}
