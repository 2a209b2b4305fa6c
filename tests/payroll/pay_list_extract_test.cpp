/*
 * Checks the pay list extract from the choice of items to the printed page, on two small month
 * tables filled by hand. extract_items lists what can be chosen; plan_extract turns a choice, a
 * layout and some months into a fault or a plan; pay_list_extract then fills lines and totals by
 * that plan, and the printed report takes the same plan. The expected numbers follow from the rows
 * the fixture inserts, so a changed row or column range shifts sums, slot positions and printed
 * text together.
 */
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/item_statistics/pay_list_extract.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/core/tables/payroll_tables.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "printed_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;
using morvel::test::printed_has;

namespace {

struct ExtractFixture {
    ExtractFixture() {
        // January and February alone get a table, which lets the tests use month 5 as one whose
        // pay list is missing.
        for (int m : {1, 2}) payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
        // Sets a module's first and last column; modules 1, 2 and 14 together cover columns 1 to 4
        // without a gap.
        auto set = [&](int module, int first, int last) {
            settings.module_columns[PayrollSettingsRecord::module_first_slot(module)] = std::int8_t(first);
            settings.module_columns[PayrollSettingsRecord::module_last_slot(module)] = std::int8_t(last);
        };
        set(1, 1, 2);
        set(2, 3, 3);
        set(14, 4, 4);
        for (int m : {1, 2}) {
            // For employee 1 a month holds 20000 + 1500 in wages and 7.5 hours times the month
            // number, so January has 7.5 and February 15. Employee 2 has a single row with value
            // 0, needed to show the skipping of empty lines.
            row(m, 1, "Adam", 1, 1, 20000);
            row(m, 1, "Adam", 1, 2, 1500);
            row(m, 1, "Adam", 53, 0, 7.5 * m);
            row(m, 2, "Bílý", 1, 1, 0);
        }
    }
    void row(int m, int employee, const char* surname, int module, int column, double value) {
        // The month is padded to two digits, so month 1 goes to Listin01, the name under which its
        // table was created.
        payroll.insert(QStringLiteral("Listin%1").arg(m, 2, 10, QLatin1Char('0')),
                       {{"Mesic", m}, {"Cislo_pracovnika", employee}, {"Prijmeni", QString::fromUtf8(surname)},
                        {"Jmeno", "Jan"}, {"Modul", module}, {"Sloupec", column}, {"Hodnota", value}});
    }
    // Returns the matching items in the order of extract_items, not in the order asked for. A pair
    // that matches no item is dropped silently, so a mistyped pair shows up only as a shorter
    // choice.
    std::vector<ExtractItem> pick(std::initializer_list<std::pair<int, int>> wanted) {
        std::vector<ExtractItem> chosen;
        for (const ExtractItem& item : extract_items(settings, names))
            for (const auto& [module, column] : wanted)
                if (item.module == module && item.column == column) chosen.push_back(item);
        return chosen;
    }
    // Must stay above payroll: members are initialised in the order of declaration, and payroll
    // opens a folder made inside temp.
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    PayrollSettingsRecord settings;
    // No column names are read into it, which is why column items appear as "neznámý sloupec".
    PayrollLookups names;
    const StatisticsSelection all = StatisticsSelection::parse({});
};

} // namespace

TEST(PayListExtract, TheItemListAndTheChecksOfTheChoice) {
    ExtractFixture f;
    const std::vector<ExtractItem> items = extract_items(f.settings, f.names);
    // Five derived items come first, then one for each of the four columns set in the fixture;
    // items[5] is therefore column 1 of module 1.
    ASSERT_EQ(items.size(), 5u + 4u);
    EXPECT_EQ(items[0].entry(false), QStringLiteral("51:   -dny odpracované       NE"));
    EXPECT_EQ(items[5].entry(true), QStringLiteral("01: 01-neznámý sloupec      ANO"));
    EXPECT_EQ(items[5].entry(true).size(), 31);

    std::vector<ExtractItem> thirteen(13, items[5]);
    EXPECT_EQ(plan_extract(f.payroll, ExtractLayout::OneMonth, thirteen, {1}).fault,
              QStringLiteral("Je možné tisknout maximálně 12 sloupců."));
    EXPECT_EQ(plan_extract(f.payroll, ExtractLayout::Months, thirteen, {1, 2}).fault,
              QStringLiteral("Je možné tisknout maximálně 12 sloupců."));
    // Twelve is the highest number accepted. The same item twelve times also passes, so repeats
    // are not a fault.
    EXPECT_FALSE(plan_extract(f.payroll, ExtractLayout::OneMonth, std::vector<ExtractItem>(12, items[5]), {1}).fault);
    const ExtractChoice two = plan_extract(f.payroll, ExtractLayout::OneItem, f.pick({{1, 1}, {1, 2}}), {1});
    EXPECT_EQ(two.fault, QStringLiteral("Je možné tisknout jen jeden sloupec."));
    EXPECT_TRUE(two.fault_on_items);
    // When the only month asked for has no table, the choice fails and the message names the
    // table's file.
    EXPECT_EQ(plan_extract(f.payroll, ExtractLayout::OneMonth, f.pick({{1, 1}}), {5}).fault,
              QStringLiteral("Soubor \"LISTIN05.DB\" nebyl nalezen."));

    const ExtractChoice months = plan_extract(f.payroll, ExtractLayout::OneItem, f.pick({{53, 0}}), {1, 2, 5});
    EXPECT_EQ(months.plan.months, (QList<int>{1, 2}));  // May has no pay list
    // Slots follow the months that are left: slots 0 and 1 for January and February, then code 100
    // for their sum in slot 2.
    EXPECT_EQ(months.plan.slot_codes[0], 1);
    EXPECT_EQ(months.plan.slot_codes[2], 100);
    EXPECT_EQ(extract_page_width(12), 380);
    EXPECT_EQ(extract_page_width(5), 227);
    EXPECT_EQ(extract_page_width(4), 210);
}

TEST(PayListExtract, SlotsSumTheChosenItemsAndTheTotalOnlyTheColumns) {
    ExtractFixture f;
    // 1N: both wage columns and the hours; the total leaves the hours out.
    const ExtractChoice one = plan_extract(f.payroll, ExtractLayout::OneMonth, f.pick({{1, 1}, {1, 2}, {53, 0}}), {2});
    ASSERT_FALSE(one.fault);
    // The list's order: the derived rows come first.
    EXPECT_EQ(one.plan.slot_codes[0], 1053);
    EXPECT_EQ(one.plan.slot_codes[3], 100);
    const Extract february = pay_list_extract(f.payroll, one.plan, f.all, false);
    ASSERT_EQ(february.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(february.lines[0].values[0], 15);
    // 20000 + 1500; the 15 hours in slot 0 are not added.
    EXPECT_DOUBLE_EQ(february.lines[0].values[3], 21500);
    EXPECT_EQ(pay_list_extract(f.payroll, one.plan, f.all, true).lines.size(), 1u);  // Bílý has only zeros

    // N1 with the hours: each month and their sum.
    const ExtractChoice hours = plan_extract(f.payroll, ExtractLayout::OneItem, f.pick({{53, 0}}), {1, 2});
    const Extract by_month = pay_list_extract(f.payroll, hours.plan, f.all, true);
    ASSERT_EQ(by_month.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(by_month.lines[0].values[0], 7.5);
    EXPECT_DOUBLE_EQ(by_month.lines[0].values[2], 22.5);

    // NN: both months summed.
    const ExtractChoice summed = plan_extract(f.payroll, ExtractLayout::Months, f.pick({{1, 1}, {1, 2}}), {1, 2});
    const Extract year = pay_list_extract(f.payroll, summed.plan, f.all, false);
    // Slot 2 is the sum behind the two chosen columns: (20000 + 1500) for two months.
    EXPECT_DOUBLE_EQ(year.totals[2], 43000);

    const ledger::FirmSetup firm{QStringLiteral("Agro Lhota a.s."), {}, {}, QStringLiteral("12345678"), {}};
    const QString printed = test::printed_text(f.temp, pay_list_extract_report(hours.plan, f.names, 2026),
                                               pay_list_extract_sources(by_month, hours.plan, f.names, f.all, firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("VÝPIS  Z  VÝPLATNÍ  LISTINY  -  hodiny odpracované")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("leden 2026 únor 2026 CELKEM")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("1 Adam Jan 7,50 15,00 22,50")));
    // The line keeps two decimals, but the totals round halves up: 7.5 prints as 8 and 22.5 as 23.
    EXPECT_TRUE(printed_has(printed, QStringLiteral("8 15 23"))) << printed.toStdString();  // totals are whole numbers
    const QString sums = test::printed_text(f.temp, pay_list_extract_report(summed.plan, f.names, 2026),
                                            pay_list_extract_sources(year, summed.plan, f.names, f.all, firm, 2026));
    EXPECT_TRUE(printed_has(sums, QStringLiteral("sumář za období")));
    EXPECT_TRUE(printed_has(sums, QStringLiteral("40 000 3 000 43 000")));
}
