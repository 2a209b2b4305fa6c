#include "payroll/core/gross/column_formulas.h"
#include "payroll/core/gross/common_entry.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

TEST(ColumnFormulas, EachFormulaRoundsToHallersHalvesToEven) {
    struct Case {
        int formula;
        std::array<double, 4> v;
        double expected;
    };
    const Case cases[] = {
        {1, {3.5, 0, 0, 0}, 3.5},    {2, {0, 4, 0, 0}, 4},        {3, {0, 0, 5, 0}, 5},
        {4, {0, 0, 0, 6}, 6},        {5, {8, 152.5, 0, 0}, 1220}, {6, {10, 250, 0, 0}, 25},
        {7, {10, 50, 2, 0}, 10},     {8, {2, 3, 4, 5}, 26},       {9, {10, 100, 25, 0}, 1250},
        {10, {3, 4, 2, 0}, 24},      {11, {10, 4, 2, 1}, 6},      {11, {10, 0, 2, 1}, 0},
        {12, {100, 50, 10, 0}, 5},   {13, {1, 1, 1, 1}, 0},       {0, {1, 1, 1, 1}, 0},
        {1, {0.125, 0, 0, 0}, 0.12}, {1, {0.375, 0, 0, 0}, 0.38}, {6, {1, 12.5, 0, 0}, 0.12},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(column_amount(c.formula, c.v), c.expected) << "formula " << c.formula;
}

TEST(ColumnFormulas, PrefillCodesProposeTheirValuesAndNothingWithoutADivisor) {
    PrefillSources s;
    s.days = "3";
    s.overtime_rate = 152.5;
    s.month_total = 1234.5;
    s.salary = 30000;
    s.weekly_hours = 40;
    s.month = 4; // April 2025: 22 weekdays
    s.year = 2025;
    s.holiday_average = [](int kind) { return kind == 1 ? 1450.25 : 181.28; };
    struct Case {
        int code;
        QString expected;
    };
    const Case cases[] = {{0, ""},         {1, "3"},       {2, ""},        {3, "1450,25"}, {4, ""},
                          {5, "152,5"},    {6, "181,28"},  {7, "2,5"},     {8, ""},        {9, "1234,5"},
                          {10, "1363,64"}, {11, "170,46"}, {12, "172,41"}, {13, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(prefill_proposal(c.code, 2.5, s), c.expected) << "code " << c.code;

    s.weekly_hours = 0;
    EXPECT_EQ(prefill_proposal(11, 0, s), "");
    s.hours = "7,5";
    EXPECT_EQ(prefill_proposal(2, 0, s), "7,5");
}

TEST(ColumnFormulas, ExternalInputsAreLookedUpByTheRoundedCode) {
    test::TempFolder temp;
    store::Database db(temp.path());
    EXPECT_EQ(find_external_input(db, "12").message,
              "Nebyl nalezen soubor \"VSTUP_EX.DB\", nelze zadávat externí vstup.");
    db.createTable(payroll_table("Vstup_ex").layout());
    db.exec("INSERT INTO Vstup_ex (Cislo_prace, Sazba, Text) VALUES (12, 120, 'Sečení')");
    const ExternalInputAnswer found = find_external_input(db, "11,6");
    ASSERT_TRUE(found.found.has_value());
    EXPECT_EQ(found.found->value, "120");
    EXPECT_EQ(found.found->text, "11,6: Sečení");
    EXPECT_EQ(find_external_input(db, "13").message,
              "POZOR !!!   Položka nebyla v souboru \"VSTUP_EX.DB\" nalezena.");
    EXPECT_FALSE(find_external_input(db, " ").found.has_value());
    EXPECT_TRUE(find_external_input(db, " ").message.isEmpty());
}

namespace {

ColumnParameters hourly_column() {
    ColumnParameters c;
    c.module = 1;
    c.column = 2;
    c.name = "Hodinová mzda";
    c.hours = 1;
    c.date = true;
    c.machine = true;
    c.values[0] = {"Hodiny", "2", "0", "300", ""};
    c.values[1] = {"Sazba", "5", "0", "1000", ""};
    c.computation = 5;
    return c;
}

} // namespace

TEST(CommonEntry, TheCheckListsEachShownFieldsFaultInOrder) {
    PayrollLookups lookups;
    ColumnParameters c = hourly_column();
    c.days = 2;
    CommonEntry e;
    EXPECT_EQ(common_entry_faults(e, c, 2025, lookups),
              QStringList({"Nezadali jste dny.", "Nezadali jste hodiny.", "Nezadali jste datum.",
                           "Nezadali jste číslo stroje.", "Nezadali jste první hodnotu.",
                           "Nezadali jste druhou hodnotu."}));
    e.days = "40";
    e.hours = "8";
    e.date = "3002";
    e.machine = "17";
    e.values = {"8", "1500", "", ""};
    EXPECT_EQ(common_entry_faults(e, c, 2025, lookups),
              QStringList({"Chybně zadané dny.", "Chybně zadané datum.", "Chybně zadané číslo stroje.",
                           "Interval u 2: 0 až 1000."}));
    e.days = "-3";
    e.date = completed_day("5", 3);
    e.machine = "0";
    e.values[1] = "152,5";
    EXPECT_TRUE(common_entry_faults(e, c, 2025, lookups).isEmpty());
    EXPECT_DOUBLE_EQ(common_entry_amount(e, c), 1220.0);
    EXPECT_EQ(total_line(1234.5), "Celkem  1 234,50 Kč");

    const GrossWageRow row = common_row(e, c, 3, 7, 1220.0);
    EXPECT_EQ(row.date, "05.03.");
    EXPECT_FALSE(row.machine.has_value());
    EXPECT_DOUBLE_EQ(*row.days_not_worked, -3);
    EXPECT_FALSE(row.days_worked.has_value());
    EXPECT_DOUBLE_EQ(*row.hours_worked, 8);
    EXPECT_FALSE(row.cost_centre.has_value());
    EXPECT_FALSE(row.values[2].has_value());
}

TEST(CommonEntry, AnEmptyLimitIsNoLimit) {
    PayrollLookups lookups;
    struct Case {
        const char *min, *max, *typed, *fault;
    } const cases[] = {
        {"", "", "30000", nullptr},
        {"", "", "-5", nullptr},
        {"", "", "x", "Chybně zadaná první hodnota."},
        {"", "100", "-5000", nullptr},
        {"", "100", "101", "Interval u 1: nejvýše 100."},
        {"5", "", "999999", nullptr},
        {"5", "", "4", "Interval u 1: nejméně 5."},
        {"0", "0", "0", nullptr},
        {"0", "0", "1", "Interval u 1: 0 až 0."},
    };
    for (const Case& k : cases) {
        ColumnParameters c;
        c.module = 1;
        c.values[0] = {"Stálý plat", "0", k.min, k.max, ""};
        c.computation = 1;
        CommonEntry e;
        e.values[0] = k.typed;
        const QStringList expected = k.fault ? QStringList{QString::fromUtf8(k.fault)} : QStringList{};
        EXPECT_EQ(common_entry_faults(e, c, 2025, lookups), expected) << k.min << ".." << k.max << " " << k.typed;
    }
}

TEST(CommonEntry, DaysHoursAndTheQuarantineAllowance) {
    EXPECT_EQ(completed_day("5", 3), "0503");
    EXPECT_EQ(completed_day("15", 11), "1511");
    EXPECT_EQ(completed_day("1503", 3), "1503");
    EXPECT_EQ(hours_for_days("2", 37.5), "15");
    EXPECT_EQ(hours_for_days("1,5", 40), "12");
    EXPECT_EQ(quarantine_allowance_fault("0"), "Zadejte hodnotu příspěvku");
    EXPECT_EQ(quarantine_allowance_fault("12,5"), "Zadejte hodnotu příspěvku");
    EXPECT_TRUE(quarantine_allowance_fault("370").isEmpty());
}
