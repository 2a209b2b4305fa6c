/*
 * Tests adding and removing a pay list column, an operation that renumbers the later columns in
 * the tables, the settings record and the ini file together. The fixture fills a folder with data
 * on both sides of the columns being changed; the tests run a change and compare what is on disk,
 * and often the records in memory, with the expected numbers. Refused, failed and killed changes
 * are judged by a snapshot of the folder, which must match the state before or, after a kill, the
 * complete new state. The last test runs changes while a second process inserts gross wages.
 */
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/paylist/pay_list_column_change.h"
#include "payroll/core/paylist/pay_list_setup.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "platform/store/store_error.h"
#include "support/change_kills.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

using Layout = std::array<int, PayrollSettingsRecord::module_column_count>;

// Module 1 has columns 1-20; module 11 is not used.
constexpr Layout twenty_gross_columns{1, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 0, 33, 34, 35};

// Widens the stored 8-bit slots to int so that a whole layout can be compared in one expectation.
// Slot 0 is module 1's first column, slot 1 its last, slot 14 is module 11 and slot 17 module 14;
// a 0 means the module is not used.
Layout layout_of(const PayrollSettingsRecord& r) {
    Layout l{};
    for (int i = 0; i < PayrollSettingsRecord::module_column_count; ++i) l[i] = r.module_columns[i];
    return l;
}

// A payroll folder in use: cards, gross wages and a pay list in March, fixed items, posting rules
// and the settings that point at columns. January and the other months have no tables.
class ColumnChange : public ::testing::Test {
protected:
    // The column settings must be complete before set_up_pay_list, which builds the folder from
    // the record. The data rows follow once their tables exist.
    void SetUp() override {
        record = PayrollSettingsRecord::new_for_year(2026, "/");
        for (int i = 0; i < PayrollSettingsRecord::module_column_count; ++i)
            record.module_columns[i] = static_cast<std::int8_t>(twenty_gross_columns[i]);
        record.fixed_salary_column = 15;
        record.overtime_column = 6;
        record.overtime_hours_value = 2;
        record.night_work_column = 7;
        record.night_work_hours_value = 3;
        record.pension_deduction_column = 32;
        set_up_pay_list(temp.path(), record);
        store::Database db(temp.path());
        create_missing_payroll_tables(db);
        create_table_if_missing(db, month_table_layout("Hrube", 3));
        create_table_if_missing(db, month_table_layout("Listin", 3));
        db.insert("Os_karty", {{"Cislo", 7}, {"Cely_plat_sporit", 31}});
        db.insert("Os_karty", {{"Cislo", 8}, {"Cely_plat_sporit", 0}});
        // The module is derived from the column to agree with the layout: 21 belongs to module 2,
        // 25 to module 5 and 5 to module 1.
        for (int column : {5, 21, 25})
            db.insert("Hrube03", {{"Mesic", 3}, {"Cislo_pracovnika", 7}, {"Modul", column == 21 ? 2 : column == 25 ? 5 : 1},
                                  {"Sloupec", column}, {"Kc_cel", 1000.5}});
        // Mod_sl is a hundred times the module plus the column, as in 120 and 627. The row of
        // module 104 breaks the pattern: its 527 is built with 5, so a change has to keep that
        // leading digit and move just the column.
        db.insert("Listin03", {{"Mesic", 3}, {"Cislo_pracovnika", 7}, {"Modul", 1}, {"Sloupec", 20}, {"Mod_sl", 120}});
        db.insert("Listin03", {{"Mesic", 3}, {"Cislo_pracovnika", 7}, {"Modul", 6}, {"Sloupec", 27}, {"Mod_sl", 627}});
        db.insert("Listin03", {{"Mesic", 3}, {"Cislo_pracovnika", 7}, {"Modul", 104}, {"Sloupec", 27}, {"Mod_sl", 527}});
        db.insert("Fixni", {{"Cislo_pracovnika", 7}, {"Sloupec", 26}, {"Kcs", 300}});
        db.insert("Uctuj_hr", {{"Sloupec", 6}, {"U1z", 521}});
        db.insert("Uctuj_hr", {{"Sloupec", 10}, {"U1z", 521}});
        db.insert("Uctuj_ci", {{"Sloupec", 29}, {"U1", 342}});
        temp.write("Nastaveni.ini", "[Legislativa2009]\nNahradaNemocSloupec=25\nNahradaOCRSloupec=6\n"
                                    "[Nejde_do_pojisteni]\nhodnota_1_1=19\nhodnota_2_1=6\nhodnota_3_1=0\n");
        // Repeats in memory what the ini file above says. Keys count from 1 and the array from 0,
        // so hodnota_2_1 is excluded_columns[1][0]. Both copies must agree, since the tests check
        // the file and this object after a change.
        statutory.sickness_compensation_column = 25;
        statutory.care_compensation_column = 6;
        statutory.excluded_columns[0][0] = 19;
        statutory.excluded_columns[1][0] = 6;
    }

    // Module and column go in as text, so empty input can be tested too. The record and the
    // statutory parameters are passed along with the folder, and a successful change updates them
    // as well as the files.
    ColumnChangeResult add(const QString& module, const QString& column) {
        return pridavame_sloupec_do_VL(temp.path(), record, statutory, {module, column});
    }
    ColumnChangeResult remove(const QString& module, const QString& column) {
        return vypoustime_sloupec_z_VL(temp.path(), record, statutory, {module, column});
    }

    // Opens the database anew for each query, so the answer comes from the folder and not from a
    // connection held since before the change. Each row becomes one string with its values parted
    // by spaces.
    QStringList rows(const QString& sql) {
        store::Database db(temp.path());
        store::Query q = db.query(sql);
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.columnCount(); ++i) values << q.value(i).toString();
            out << values.join(' ');
        }
        return out;
    }

    // Every table row by row, the settings record and the ini file, to show that nothing changed.
    QStringList everything(const QString& unreadable = {}) {
        // Names and rows are sorted so that two snapshots of equal data compare equal. A table
        // that cannot be read is left out by name, because selecting from it would fail. The ini
        // text must stay the last element: a test below drops it with removeLast.
        QStringList out;
        QStringList names = store::Database(temp.path()).tableNames();
        names.removeAll(unreadable);
        names.sort();
        for (const QString& table : names)
            out << table << rows(QString("SELECT * FROM \"%1\" ORDER BY Pocitadlo").arg(table));
        out << QString::fromLatin1(temp.read("rid_mzdy.idx").toHex()) << QString::fromUtf8(temp.read("Nastaveni.ini"));
        return out;
    }

    // The fixture again in an empty folder.
    void start_over() {
        // The statutory parameters are reset here because SetUp assigns just four of their fields,
        // and an earlier change could have left others behind. The record needs no reset, as SetUp
        // replaces it whole.
        QDir(temp.path()).removeRecursively();
        QDir().mkpath(temp.path());
        statutory = StatutoryParameters{};
        SetUp();
    }

    // Reads the record from disk, so tests can tell what was saved from what the object in memory
    // holds.
    PayrollSettingsRecord saved_record() { return PayrollSettingsRecord::load(payroll_settings_path(temp.path())); }

    test::TempFolder temp;
    PayrollSettingsRecord record;
    StatutoryParameters statutory;
};

} // namespace

TEST_F(ColumnChange, AddingAGrossColumnMovesEveryLaterColumnInEveryTable) {
    // Module 1 ends at column 20, so 21 is appended to it. What was in column 21 or later moves up
    // by one; lower columns stay, and so does the 0 of the unused module 11.
    const ColumnChangeResult result = add("1", "21");
    ASSERT_TRUE(result.done) << result.lines.join('\n').toStdString();
    EXPECT_EQ(result.lines, QStringList({"Řídící soubory byly opraveny.", "Osobní karty byly opraveny.",
                                         "Soubor \"HRUBE03.DB\" byl opraven.", "Fixní položky byly opravené.",
                                         "Výplatní listina 03 byla opravena.", "Účetní předpis \"hrubé\" byl opraven.",
                                         "Účetní předpis \"čisté\" byl opraven.", "Parametry byly opraveny."}));
    const Layout moved{1, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 0, 34, 35, 36};
    EXPECT_EQ(layout_of(record), moved);
    EXPECT_EQ(layout_of(saved_record()), moved);
    EXPECT_EQ(rows("SELECT Modul, Sloupec, text FROM Ridici WHERE Sloupec IN (20, 21, 22, 36) ORDER BY Sloupec"),
              QStringList({"1 20 hrubé mzdy - sloupec 20", "1 21 přidaný sloupec", "2 22 hrubé mzdy celkem", "14 36 k výplatě"}));
    EXPECT_EQ(rows("SELECT Cislo, Cely_plat_sporit FROM Os_karty ORDER BY Cislo"), QStringList({"7 32", "8 0"}));
    // Column 5 lies below the new one and stays, while 21 becomes 22 and 25 becomes 26. The
    // amounts must be untouched.
    EXPECT_EQ(rows("SELECT Sloupec, Kc_cel FROM Hrube03 ORDER BY Pocitadlo"), QStringList({"5 1000.5", "22 1000.5", "26 1000.5"}));
    // Mod_sl follows the new columns; a row of kind 104 names the total income's column.
    EXPECT_EQ(rows("SELECT Modul, Sloupec, Mod_sl FROM Listin03 ORDER BY Pocitadlo"),
              QStringList({"1 20 120", "6 28 628", "104 28 528"}));
    EXPECT_EQ(rows("SELECT Sloupec, Kcs FROM Fixni"), QStringList({"27 300"}));
    EXPECT_EQ(rows("SELECT Sloupec FROM Uctuj_hr ORDER BY Pocitadlo"), QStringList({"6", "10"}));
    EXPECT_EQ(rows("SELECT Sloupec FROM Uctuj_ci"), QStringList({"30"}));
    // Months without a table must not gain one through the change.
    EXPECT_FALSE(store::Database(temp.path()).tableExists("Hrube01"));
    // Settings: the fixed salary in column 15 stays, the pension deduction moves 32 -> 33.
    for (const PayrollSettingsRecord& r : {record, saved_record()}) {
        EXPECT_EQ(r.fixed_salary_column, 15);
        EXPECT_EQ(r.pension_deduction_column, 33);
        EXPECT_EQ(r.overtime_column, 6);
    }
    const StatutoryParameters read = read_statutory_parameters(temp.path(), 2026, 25);
    EXPECT_EQ(read.sickness_compensation_column, 26);
    EXPECT_EQ(read.care_compensation_column, 6);
    EXPECT_EQ(read.excluded_columns[0][0], 19);
    EXPECT_EQ(statutory.sickness_compensation_column, 26);
    // A key that the ini file did not have before must not be added by the rewrite.
    EXPECT_FALSE(QString::fromUtf8(temp.read("Nastaveni.ini")).contains("NahradaPPMSloupec"));
    for (const QString& name : store::Database(temp.path()).tableNames())
        EXPECT_FALSE(name.startsWith("ZS") || name.startsWith("ZZ")) << name.toStdString();
}

TEST_F(ColumnChange, RemovingAGrossColumnClosesUpAndClearsWhatPointedAtIt) {
    // Column 6 holds no wages, pay list rows or fixed items, so it may go. Higher columns move
    // down by one, and settings that named column 6 itself become 0.
    const ColumnChangeResult result = remove("1", "6");
    ASSERT_TRUE(result.done) << result.lines.join('\n').toStdString();
    EXPECT_EQ(result.lines.filter("Účetní předpis"), QStringList({"Účetní předpis byl opraven."}));
    EXPECT_EQ(layout_of(saved_record()), (Layout{1, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0, 32, 33, 34}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Ridici").front(), "34");
    // The text travels with its row: what is now column 6 still carries the name it had as column
    // 7.
    EXPECT_EQ(rows("SELECT Modul, Sloupec, text FROM Ridici WHERE Sloupec IN (5, 6) ORDER BY Sloupec"),
              QStringList({"1 5 hrubé mzdy - sloupec 5", "1 6 hrubé mzdy - sloupec 7"}));
    // The posting rule of column 6 goes with it.
    EXPECT_EQ(rows("SELECT Sloupec FROM Uctuj_hr ORDER BY Pocitadlo"), QStringList({"9"}));
    EXPECT_EQ(rows("SELECT Sloupec FROM Hrube03 ORDER BY Pocitadlo"), QStringList({"5", "20", "24"}));
    EXPECT_EQ(rows("SELECT Modul, Sloupec, Mod_sl FROM Listin03 ORDER BY Pocitadlo"),
              QStringList({"1 19 119", "6 26 626", "104 26 526"}));
    const PayrollSettingsRecord r = saved_record();
    // The overtime hours value is cleared together with its column. The night work column moves
    // from 7 to 6, but its hours value of 3 is no column number and must not shift.
    EXPECT_EQ(r.overtime_column, 0);
    EXPECT_EQ(r.overtime_hours_value, 0);
    EXPECT_EQ(r.night_work_column, 6);
    EXPECT_EQ(r.night_work_hours_value, 3);
    EXPECT_EQ(r.fixed_salary_column, 14);
    EXPECT_EQ(r.pension_deduction_column, 31);
    const StatutoryParameters read = read_statutory_parameters(temp.path(), 2026, 25);
    EXPECT_EQ(read.care_compensation_column, 0);
    EXPECT_EQ(read.sickness_compensation_column, 24);
    EXPECT_EQ(read.excluded_columns[0][0], 18);
    EXPECT_EQ(read.excluded_columns[1][0], 0);
    EXPECT_EQ(statutory.excluded_columns[1][0], 0);
}

TEST_F(ColumnChange, ModulesComeAndGoAtTheEndsOfTheirBlocks) {
    struct Case {
        bool adding;
        const char *module, *column;
        Layout layout;
    };
    // Covers a column put in front of module 1, one added at the end of module 10, the unused
    // module 11 gaining its column, module 13 disappearing, and module 5 shrinking from 25-26 to
    // the single column 25.
    const Case cases[] = {
        {true, "1", "1", {1, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 0, 34, 35, 36}},
        {true, "10", "33", {1, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 0, 34, 35, 36}},
        {true, "11", "33", {1, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}},
        {false, "13", "34", {1, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 0, 33, 0, 34}},
        {false, "5", "25", {1, 20, 21, 22, 23, 24, 25, 25, 26, 27, 28, 29, 30, 31, 0, 32, 33, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.adding ? "+" : "-") + c.module + "/" + c.column);
        TearDown();
        SetUp();
        // The fixture has gross wages in column 25, and a column with values is refused, so that
        // row is taken out first.
        if (!c.adding && QString(c.module) == "5") {
            store::Database(temp.path()).exec("DELETE FROM Hrube03 WHERE Sloupec = 25");
        }
        const ColumnChangeResult result = c.adding ? add(c.module, c.column) : remove(c.module, c.column);
        EXPECT_TRUE(result.done) << result.lines.join('\n').toStdString();
        EXPECT_EQ(layout_of(saved_record()), c.layout);
        // Ridici has one row for each column and module 14 comes last, so its column number in
        // slot 17 is also the row count.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM Ridici").front().toInt(), c.layout[17]);
    }
}

TEST_F(ColumnChange, RefusalsChangeNothing) {
    struct Case {
        bool adding;
        const char *module, *column;
        QString first_line;
        ColumnChangeResult::Focus focus;
        bool finished;
    };
    using F = ColumnChangeResult::Focus;
    // Each case stops at a different rule: range, order of modules, missing input, a required
    // module, or a column still used by a card, gross wages, the pay list, fixed items or the
    // pension setting. For module 1 the limit is 21, one past its last column.
    const Case cases[] = {
        {true, "1", "25", "Pro modul 1 lze přidávat sloupec v intervalu 1 až 21.", F::None, false},
        {true, "2", "21", "Modul 2 již existuje a nelze ho rozšiřovat.", F::None, false},
        {true, "11", "30", "Nenavazuje modul 11.", F::None, true},
        {true, "0", "3", "Modul musí být v intervalu 1 až 14", F::Module, false},
        {false, "15", "3", "Modul musí být v intervalu 1 až 14", F::Module, false},
        {true, "3", "", "Nezadali jste sloupec.", F::Column, false},
        {false, "4", "24", "Modul 4 je povinný a po vypuštění sloupce 24 by se zrušil - nelze.", F::None, false},
        {false, "11", "33", "Modul 11 není zadaný - nelze ho proto vypustit.", F::None, false},
        {false, "5", "40", "Modul 5 neobsahuje sloupec 40 - nelze ho proto vypustit.", F::None, false},
        {false, "10", "31", "Sloupec 31 nelze vypustit - spoří v něm pracovník 7.", F::None, false},
        {false, "1", "5", "Sloupec 5 má hodnoty v hrubých mzdách 03.", F::None, false},
        {false, "1", "20", "Sloupec 20 má hodnoty ve výplatní listině 03.", F::None, false},
        {false, "5", "26", "Sloupec 26 má hodnoty ve fixních položkách.", F::None, false},
        {false, "10", "32", "Sloupec 32 slouží pro penzijní fond.", F::None, false},
    };
    // Taken once for all cases, which run on the same folder, so a refusal that altered something
    // would show up in its own case.
    const QStringList before = everything();
    const Layout layout = layout_of(record);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.adding ? "+" : "-") + c.module + "/" + c.column);
        const ColumnChangeResult result = c.adding ? add(c.module, c.column) : remove(c.module, c.column);
        EXPECT_FALSE(result.done);
        ASSERT_FALSE(result.lines.isEmpty());
        EXPECT_EQ(result.lines.front(), c.first_line);
        EXPECT_EQ(result.focus, c.focus);
        EXPECT_EQ(result.finished, c.finished);
        EXPECT_EQ(layout_of(record), layout);
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(ColumnChange, AFailureHalfwayLeavesEveryTableAsItWas) {
    // A pay list that cannot be read, met after the cards and gross wages are done.
    temp.write("Listin06.db", QByteArray(4096, 'x'));
    // The broken table is left out of both snapshots because it cannot be queried.
    const QStringList before = everything("Listin06");
    EXPECT_THROW(add("1", "21"), store::StoreError);
    EXPECT_EQ(everything("Listin06"), before);
    // The record in memory must also keep module 1 ending at column 20, or it would disagree with
    // the restored tables.
    EXPECT_EQ(layout_of(record)[1], 20);
}

TEST_F(ColumnChange, ASettingsFileThatCannotBeWrittenSetsTheTablesBack) {
    const QStringList before = everything();
    // A directory of the same name takes the file's place, so writing the settings has to fail.
    QFile::remove(temp.file("Nastaveni.ini"));
    QDir().mkdir(temp.file("Nastaveni.ini"));
    EXPECT_ANY_THROW(remove("1", "6"));
    QDir().rmdir(temp.file("Nastaveni.ini"));
    QStringList after = everything();
    // The original ini file was deleted by the test itself, so its text, the last element, is
    // dropped from both snapshots before they are compared.
    after.removeLast();
    QStringList expected = before;
    expected.removeLast();
    EXPECT_EQ(after, expected);
    EXPECT_EQ(record.overtime_column, 6);
}

TEST_F(ColumnChange, KilledAtAnyStepTheNextOpeningFindsEveryTableRecordAndIniOldOrEveryOneNew) {
    const QStringList before = everything();
    // An uninterrupted run supplies the new state to compare with. This works because the fixture
    // builds the same data each time.
    ASSERT_TRUE(add("1", "21").done);
    const QStringList after = everything();
    test::kill_at_every_write_step(
        [&](int step) {
            // A killed run may leave the folder old, new or in between, so each step starts from a
            // fresh fixture.
            start_over();
            return test::killed_at_write_step(step, [&] { add("1", "21"); });
        },
        [&](const std::string& where) {
            // Must run before the snapshot, since it completes or undoes what the killed change
            // left behind. A mixture of old and new data matches neither snapshot and fails, as
            // does a leftover change folder or file.
            store::finish_interrupted_change(temp.path());
            const QStringList now = everything();
            EXPECT_TRUE(now == before || now == after) << where;
            EXPECT_FALSE(QFileInfo::exists(temp.file(".morvel-store-change"))) << where;
            return now == before;
        },
        "journal");
}

TEST_F(ColumnChange, GrossWagesThatAnotherProgramSavesMeanwhileAreKept) {
    constexpr int saved = 200;
    // The child opens its own database after the fork, so no connection is shared between the two
    // processes.
    const pid_t writer = fork();
    if (writer == 0) {
        try {
            store::Database db(temp.path());
            for (int i = 0; i < saved; ++i) {
                // Employee 8 has no gross wages in the fixture and each amount is different, so
                // counting distinct amounts later reveals a lost row. Column 5 lies below the
                // changed column and is never renumbered.
                db.insert("Hrube03", {{"Mesic", 3}, {"Cislo_pracovnika", 8}, {"Modul", 1}, {"Sloupec", 5}, {"Kc_cel", i}});
                QThread::usleep(300);
            }
        } catch (...) {
            _exit(1);
        }
        // _exit ends the child without running the destructors of the test and its fixture, which
        // belong to the parent.
        _exit(0);
    }
    const auto saved_so_far = [&] { return rows("SELECT COUNT(*) FROM Hrube03 WHERE Cislo_pracovnika = 8").front().toInt(); };
    int changes = 0, status = 0;
    bool changed_while_saving = false;
    // With WNOHANG, waitpid returns 0 as long as the child is still running, and its process id
    // once it has ended, with status filled in.
    while (waitpid(writer, &status, WNOHANG) == 0) {
        // Even counts add column 21 and odd counts remove it again. Removal is allowed because the
        // added column has no values: the old column 21 has moved to 22.
        const ColumnChangeResult result = changes % 2 ? remove("1", "21") : add("1", "21");
        ASSERT_TRUE(result.done) << result.lines.join('\n').toStdString();
        ++changes;
        const int so_far = saved_so_far();
        changed_while_saving = changed_while_saving || (so_far > 0 && so_far < saved);
        QThread::msleep(20);  // changes come apart, the saving goes on between them
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Shows that at least one change finished while the saving was partly done; otherwise the test
    // would prove nothing about the two overlapping.
    EXPECT_TRUE(changed_while_saving);
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT Kc_cel) FROM Hrube03 WHERE Cislo_pracovnika = 8").front().toInt(), saved);
    // An odd number of changes ends on an added column, so module 1 ends at 21; an even number
    // brings it back to 20.
    EXPECT_EQ(layout_of(saved_record())[1], changes % 2 ? 21 : 20);
}
