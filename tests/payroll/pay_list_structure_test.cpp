/*
 * Checks how the layout of the pay list, a record of first and last columns per module, becomes
 * the Ridici table with one row per column, and how a row's parameters are edited afterwards.
 * set_up_pay_list tests the layout first and then writes both the table and the settings file, so
 * a refused layout leaves neither behind. Columns have to run on from module to module without a
 * gap, while some modules may be left out. Each test works in its own temporary folder, and most
 * start from the proposed layout of 18 columns.
 */
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/paylist/column_parameters.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "payroll/core/paylist/pay_list_setup.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/temp_folder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A new year's record with the proposed layout applied, the valid starting point that the tests
// then damage in one place.
PayrollSettingsRecord proposed() {
    PayrollSettingsRecord r = PayrollSettingsRecord::new_for_year(2026, "/");
    apply_proposed_layout(r);
    return r;
}

// The 18 layout bytes in the order of the record.
PayrollSettingsRecord layout(std::initializer_list<int> columns) {
    // Modules 1, 3, 5 and 10 take two slots, first and last column; the others take one. Slots 3
    // and 4 are thus module 3, slots 6 and 7 module 5, slots 12 and 13 module 10, and 0 means that
    // the module is absent.
    PayrollSettingsRecord r = PayrollSettingsRecord::new_for_year(2026, "/");
    // Clears whatever new_for_year put there, so a shorter list, even an empty one, leaves the
    // remaining modules absent. The list may hold at most 18 values, as the loop does not check
    // its length.
    r.module_columns.fill(0);
    int i = 0;
    for (int c : columns) r.module_columns[i++] = static_cast<std::int8_t>(c);
    return r;
}

} // namespace

TEST(PayListStructure, FirstSetUpGivesOneNamedRowPerColumnAndThenTheRecord) {
    test::TempFolder temp;
    set_up_pay_list(temp.path(), proposed());
    store::Database db(temp.path());
    store::Query q = db.query("SELECT Modul, Sloupec, text FROM Ridici ORDER BY Sloupec");
    // Modules with a range get the column number in their text, single-column modules just a name.
    // Column 4 is the first of module 3's two, so its text ends in "sloupec 4".
    const QStringList expected{
        "1 1 hrubé mzdy - sloupec 1", "1 2 hrubé mzdy - sloupec 2", "2 3 hrubé mzdy celkem",
        "3 4 naturální mzda - sloupec 4", "3 5 naturální mzda - sloupec 5", "4 6 sociální dávky",
        "5 7 dávky sloupec - 7", "5 8 dávky sloupec - 8", "6 9 příjem celkem", "7 10 sociální pojištění",
        "8 11 zdravotní pojištění", "9 12 daň z příjmu", "10 13 ostatní srážky - sloupec 13",
        "10 14 ostatní srážky - sloupec 14", "11 15 příspěvek OS", "12 16 srážky celkem", "13 17 záloha",
        "14 18 k výplatě"};
    QStringList rows;
    while (q.next())
        rows << QString("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString());
    EXPECT_EQ(rows, expected);
    const PayrollSettingsRecord saved = PayrollSettingsRecord::load(payroll_settings_path(temp.path()));
    EXPECT_EQ(saved.module_last_column(14), 18);
    EXPECT_EQ(saved.module_first_column(10), 13);
    // The filter is case-sensitive, so Ridici itself does not match; a table with a capital "RI"
    // in its name would.
    EXPECT_EQ(QStringList(db.tableNames().filter("RI")).size(), 0) << db.tableNames().join(",").toStdString();
}

TEST(PayListStructure, OptionalModulesLeftOutGetNoRowsAndASecondSetUpReplacesTheTable) {
    test::TempFolder temp;
    set_up_pay_list(temp.path(), proposed());
    // module 1: 1-20, 2: 21, 3 none, 4: 22, 5 none, 6-9: 23-26, 10 none, 11 none, 12: 27, 13 none, 14: 28
    set_up_pay_list(temp.path(), layout({1, 20, 21, 0, 0, 22, 0, 0, 23, 24, 25, 26, 0, 0, 0, 27, 0, 28}));
    store::Database db(temp.path());
    // 28 and not 18 + 28: the rows of the first set-up are gone.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Ridici").toInt(), 28);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Ridici WHERE Modul IN (3, 5, 10, 11, 13)").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT text FROM Ridici WHERE Sloupec = 22").toString(), "sociální dávky");
}

TEST(PayListStructure, LayoutChecksListTheirFaultsInOrder) {
    struct Case {
        PayrollSettingsRecord record;
        QStringList faults;
    };
    // Slot 4 is module 3's last column. Without it the interval 4 to 0 is wrong, and module 4 has
    // no valid end to follow.
    PayrollSettingsRecord no_last_of_3 = proposed();
    no_last_of_3.module_columns[4] = 0;
    // Module 5 now runs from 10 to 8. It also starts at 10 where 7 should follow module 4's column
    // 6, hence two faults; module 6 at column 9 still follows 8 and adds none.
    PayrollSettingsRecord reversed_5 = proposed();
    reversed_5.module_columns[6] = 10;
    reversed_5.module_columns[7] = 8;
    // In the third case column 22 is skipped between modules 2 and 4. The later modules count on
    // from 23, so the gap is reported once. The empty layout names the eight modules that may not
    // be missing.
    const Case cases[] = {
        {proposed(), {}},
        {layout({1, 20, 21, 0, 0, 22, 0, 0, 23, 24, 25, 26, 0, 0, 0, 27, 0, 28}), {}},
        {layout({1, 20, 21, 0, 0, 23, 0, 0, 24, 25, 26, 27, 0, 0, 0, 28, 0, 29}), {"Nenavazuje modul 4."}},
        {no_last_of_3, {"Modul 3 má chybný interval.", "Nenavazuje modul 4."}},
        {reversed_5, {"Modul 5 má chybný interval.", "Nenavazuje modul 5."}},
        {layout({}), {"Modul 1 musí být zadaný povinně.", "Modul 2 musí být zadaný povinně.",
                      "Modul 6 musí být zadaný povinně.", "Modul 7 musí být zadaný povinně.",
                      "Modul 8 musí být zadaný povinně.", "Modul 9 musí být zadaný povinně.",
                      "Modul 12 musí být zadaný povinně.", "Modul 14 musí být zadaný povinně."}},
    };
    for (const Case& c : cases) {
        const QStringList faults = pay_list_layout_faults(c.record);
        // Compares just the leading faults. For a case that expects none this prefix is empty, and
        // the size check below is what catches an unexpected fault.
        EXPECT_EQ(faults.mid(0, c.faults.size()).join('|').toStdString(), c.faults.join('|').toStdString());
        // The empty layout, with its eight expected faults, may report more after them; the other
        // cases must match in number too.
        if (c.faults.size() < 8) {
            EXPECT_EQ(faults.size(), c.faults.size());
        }
    }
}

TEST(PayListStructure, AFaultyLayoutIsRefusedAndWritesNothing) {
    test::TempFolder temp;
    PayrollSettingsRecord r = proposed();
    r.module_columns[2] = 4;  // module 2 does not follow module 1
    EXPECT_THROW(set_up_pay_list(temp.path(), r), ActionError);
    // Neither the settings file nor the table may exist, which shows that the check runs before
    // the first write.
    EXPECT_FALSE(QFileInfo::exists(temp.file("rid_mzdy.idx")));
    EXPECT_FALSE(QFileInfo::exists(temp.file("Ridici.db")));
}

TEST(PayListStructure, SummaryShowsRangesSingleColumnsAndMissingModules) {
    const PayrollSettingsRecord r = layout({1, 20, 21, 0, 0, 22, 0, 0, 23, 24, 25, 26, 0, 0, 0, 27, 0, 28});
    // A range reads "first až last", a single column is just its number, and an absent module
    // reads "není".
    EXPECT_EQ(module_columns_text(r, 1), "1 až 20");
    EXPECT_EQ(module_columns_text(r, 2), "21");
    EXPECT_EQ(module_columns_text(r, 3), "není");
    EXPECT_EQ(module_columns_text(r, 11), "není");
    EXPECT_EQ(module_columns_text(r, 14), "28");
}

TEST(PayListStructure, ColumnParametersCheckPrefillCodesAndTheComputation) {
    test::TempFolder temp;
    set_up_pay_list(temp.path(), proposed());
    store::Database db(temp.path());
    ColumnParameters p = read_column_parameters(db, db.scalar("SELECT Pocitadlo FROM Ridici WHERE Sloupec = 1").toLongLong());
    p.name = "Mzda";
    p.values[0] = {"hodiny", "2", "0", "300", "0"};
    // The second text is the prefill code. 13 is refused here, while 2 in the first value and 7
    // further down are accepted.
    p.values[2] = {"sazba", "13", "0", "0", "0"};
    p.computation = 5;
    const auto fault = column_parameter_fault(p);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "Údaj \"předřadit\" u \"třetí hodnoty\" neodpovídá.");
    // The index counts from 0, so 2 goes with the "třetí hodnoty" of the message.
    EXPECT_EQ(fault->value, 2);
    p.values[2].prefill = "7";
    p.values[2].standard = "150,5";
    p.computation = 0;
    // The prefill is valid by now, so computation 0 alone makes the save throw; with 5 the same
    // parameters are stored.
    EXPECT_THROW(save_column_parameters(db, p), ActionError);
    p.computation = 5;
    save_column_parameters(db, p);
    const ColumnParameters back = read_column_parameters(db, p.id);
    EXPECT_EQ(back.name, "Mzda");
    EXPECT_EQ(back.values[2].standard, "150,5");
    EXPECT_EQ(back.values[0].max, "300");
    EXPECT_EQ(computation_display(back.computation), "1 x 2");
    // A first set-up leaves the limits empty; empty stays empty, it is no limit, not 0.
    EXPECT_EQ(read_column_parameters(db, db.scalar("SELECT Pocitadlo FROM Ridici WHERE Sloupec = 2").toLongLong())
                  .values[0].min, "");
    p.values[2].min = "";
    // A blank counts as empty: both limits are stored as NULL and come back as an empty string.
    p.values[2].max = " ";
    save_column_parameters(db, p);
    EXPECT_TRUE(db.scalar("SELECT Max_3 IS NULL AND Min_3 IS NULL FROM Ridici WHERE Sloupec = 1").toBool());
    EXPECT_EQ(read_column_parameters(db, p.id).values[2].max, "");
    EXPECT_EQ(computation_display(9), "1 x 2 x ( 3 + 100 ) / 100");
    // A code without a known formula shows as question marks instead of failing.
    EXPECT_EQ(computation_display(13), "???");

    PayrollLookups lookups;
    lookups.readColumnNames(db);
    EXPECT_EQ(lookups.columnName(1), "Mzda");
    // The layout ends at column 18, so column 40 has no row and gets the fallback name.
    EXPECT_EQ(lookups.columnName(40), "neznámý sloupec");
}

TEST(PayListStructure, ColumnOfModuleFourKeepsItsName) {
    test::TempFolder temp;
    set_up_pay_list(temp.path(), proposed());
    store::Database db(temp.path());
    ColumnParameters p = read_column_parameters(db, db.scalar("SELECT Pocitadlo FROM Ridici WHERE Modul = 4").toLongLong());
    p.name = "jiný název";
    // The save does not throw, yet the new name is not taken over for module 4.
    save_column_parameters(db, p);
    EXPECT_EQ(read_column_parameters(db, p.id).name, "sociální dávky");
}
