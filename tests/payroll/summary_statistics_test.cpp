#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/core/summary_statistics/summary_statistics.h"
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

struct SummaryFixture {
    SummaryFixture() {
        for (int m = 1; m <= 3; ++m) payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
        settings.module_columns[PayrollSettingsRecord::module_first_slot(1)] = 1;
        settings.module_columns[PayrollSettingsRecord::module_last_slot(1)] = 2;
        settings.module_columns[PayrollSettingsRecord::module_first_slot(14)] = 9;
        for (int m = 1; m <= 3; ++m) {
            row(m, 5, 1, 1, 1000 * m, 2, QStringLiteral("Časová mzda"));
            row(m, 150, 1, 1, 100, 3, QStringLiteral("Časová mzda"));
            row(m, 151, 1, 1, 10, 3, QStringLiteral("Časová mzda"));
            row(m, 5, 53, 0, 7.5, 2, QStringLiteral("hodiny odpracované"));
            row(m, 5, 90, 0, 12.25, 2, QStringLiteral("II. pilíř"));
        }
    }
    void row(int m, int employee, int module, int column, double value, int aspect3, const QString& item) {
        payroll.insert(QStringLiteral("Listin%1").arg(m, 2, 10, QLatin1Char('0')),
                       {{"Mesic", m}, {"Cislo_pracovnika", employee}, {"Prijmeni", "Malý"}, {"Jmeno", "Jan"}, {"Modul", module},
                        {"Sloupec", column}, {"Co_je_to", item}, {"Hodnota", value}, {"Volit_3", aspect3},
                        {"Mod_sl", module * 100 + column}});
    }
    SummarySelection ticked(QList<int> months) {
        SummarySelection s;
        s.months = months;
        return s;
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    PayrollSettingsRecord settings;
    PayrollLookups names;
    const ledger::FirmSetup firm{QStringLiteral("Agro Lhota a.s."), {}, {}, QStringLiteral("12345678"), {}};
};

} // namespace

TEST(SummaryStatistics, ChecksIntervalsAndWidths) {
    EXPECT_EQ(summary_choice_fault(0, 1), QStringLiteral("Nevybrali jste žádný sloupec."));
    EXPECT_EQ(summary_choice_fault(1, 0), QStringLiteral("Nevybrali jste žádný měsíc."));
    EXPECT_EQ(summary_choice_fault(14, 1), QStringLiteral("Je možné tisknout maximálně 13 sloupců."));
    EXPECT_FALSE(summary_choice_fault(13, 1));
    EXPECT_EQ(summary_page_width(13), 360);
    EXPECT_EQ(summary_page_width(7), 216);
    EXPECT_EQ(summary_page_width(6), 210);
    EXPECT_EQ(summary_interval(QStringLiteral("11-150")), (std::pair{11, 150}));
    EXPECT_EQ(summary_interval(QStringLiteral("20-10")), (std::pair{20, 10}));  // accepted, matches nobody
    for (const char* wrong : {"-150", "150-", "1-2-3", "1234567-9", "12", "", "a-5"})
        EXPECT_FALSE(summary_interval(QLatin1String(wrong))) << wrong;
    SummarySelection s;
    s.months = {1, 3};
    EXPECT_EQ(s.period_text(), QStringLiteral("obsahuje údaje za období  01  03"));
}

TEST(SummaryStatistics, TheWageSummaryOfTheLastMonthTheTickedMonthsAndAllFromJanuary) {
    SummaryFixture f;
    const SummarySelection s = f.ticked({1, 3});
    const std::vector<SummaryItem> items = wage_summary(f.payroll, s);
    ASSERT_EQ(items.size(), 3u);  // column 1, hours, second pillar: by module and column
    EXPECT_DOUBLE_EQ(items[0].last, 3110);
    EXPECT_DOUBLE_EQ(items[0].chosen, 1110 + 3110);  // February lies between but is not ticked
    EXPECT_DOUBLE_EQ(items[0].all, 1110 + 2110 + 3110);
    const QString printed = test::printed_text(f.temp, wage_summary_report(), wage_summary_sources(items, s, f.settings, f.firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("MZDOVÁ  SUMARIZACE")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("1 Časová mzda 3 110 4 220 6 330")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("II. pilíř 12,25 24,50 36,75")));  // module 90 keeps its decimals
}

TEST(SummaryStatistics, ChosenColumnsByMonthAspectOrInterval) {
    SummaryFixture f;
    std::vector<ExtractItem> chosen;
    for (const ExtractItem& item : extract_items(f.settings, f.names))
        if ((item.module == 1 && item.column == 1) || item.module == 53) chosen.push_back(item);
    const ExtractSlots codes = summary_slots(chosen);
    EXPECT_EQ(codes[0], 1053);  // the derived rows lead the list
    EXPECT_EQ(codes[1], 1);
    EXPECT_EQ(codes[2], -1);
    const SummarySelection s = f.ticked({1, 2, 3});

    const SummaryStatistics months = summary_statistics(f.payroll, s, codes, SummaryGrouping::Month, 0, {});
    ASSERT_EQ(months.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(months.lines[1].sums[1], 2110);
    EXPECT_DOUBLE_EQ(months.totals[0], 22.5);

    const SummaryStatistics aspects = summary_statistics(f.payroll, s, codes, SummaryGrouping::Aspect, 3, {});
    ASSERT_EQ(aspects.lines.size(), 2u);
    EXPECT_EQ(aspects.lines[0].key, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(aspects.lines[1].sums[1], 330);

    // Overlapping intervals: an employee counts only in the earlier line.
    const SummaryStatistics intervals =
        summary_statistics(f.payroll, s, codes, SummaryGrouping::Interval, 0, {QStringLiteral("1-150"), QStringLiteral("100-200")});
    ASSERT_EQ(intervals.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(intervals.lines[0].sums[1], 6000 + 300);
    EXPECT_DOUBLE_EQ(intervals.lines[1].sums[1], 30);
    EXPECT_EQ(intervals.lines[1].key, QStringLiteral("100-200"));

    const QString printed = test::printed_text(
        f.temp, summary_statistics_report(codes, 2, f.names, QStringLiteral("mesic"), QStringLiteral("výplaty")),
        summary_statistics_sources(months, codes, s, f.firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("odprac.")));  // the heading split after its first blank
    EXPECT_TRUE(printed_has(printed, QStringLiteral("2 7,50 2 110,00")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("23 6 330")));  // the totals are whole
}
