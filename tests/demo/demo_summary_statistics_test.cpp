#include "demo_payroll_january.h"
#include "payroll/core/item_statistics/average_earnings.h"
#include "payroll/core/item_statistics/children_claimed.h"
#include "payroll/core/item_statistics/pay_list_extract.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/core/summary_statistics/summary_statistics.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

// The pay-list print, the averages, the children and the summary statistics of the demonstration
// firm's January add up to its pay list.
TEST(DemoSummaryStatistics, PrintsAndSummariesAreThePayListsSums) {
    test::DemoPayrollJanuary demo;
    ASSERT_TRUE(demo.computed);
    store::Database& payroll = *demo.payroll;
    const NetPayRequest& request = demo.request;
    auto sum = [&](const QString& where) { return demo.sum(where); };
    PayrollLookups names;
    names.readColumnNames(payroll);
    const std::vector<ExtractItem> items = extract_items(request.settings, names);
    std::vector<ExtractItem> wages;
    for (const ExtractItem& item : items)
        if (item.module == 1 || item.module == 2 || item.module == 14) wages.push_back(item);
    ASSERT_GE(wages.size(), 3u);

    const StatisticsSelection everyone = StatisticsSelection::parse({});
    const ExtractChoice choice = plan_extract(payroll, ExtractLayout::OneMonth, wages, {1});
    ASSERT_FALSE(choice.fault);
    const Extract extract = pay_list_extract(payroll, choice.plan, everyone, false);
    double columns = 0;
    for (size_t j = 0; j < wages.size(); ++j) {
        const double column = sum(QStringLiteral("Modul BETWEEN 1 AND 14 AND Sloupec = %1").arg(wages[j].column));
        EXPECT_NEAR(extract.totals[j], column, 0.001) << wages[j].column;
        columns += column;
    }
    EXPECT_NEAR(extract.totals[wages.size()], columns, 0.001);  // the total slot

    StatisticsSelectionTexts january;
    january.month_from = january.month_to = QStringLiteral("1");
    const AverageEarningsReport averages = average_earnings(payroll, StatisticsSelection::parse(january));
    EXPECT_NEAR(averages.income, sum(QStringLiteral("Modul = 2")), 0.001);

    int claims = 0;
    for (const ClaimingEmployee& e : children_claimed(payroll, everyone, 2026)) claims += e.rows;
    EXPECT_EQ(claims, payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Listin01 WHERE Modul = 88")).toInt());
    EXPECT_GT(claims, 0);  // an employee with two children

    SummarySelection ticked;
    ticked.months = {1};
    for (const SummaryItem& item : wage_summary(payroll, ticked))
        EXPECT_NEAR(item.all, sum(QStringLiteral("Modul = %1 AND COALESCE(Sloupec, 0) = %2").arg(item.module).arg(item.column)), 0.001)
            << item.mod_sl;

    // Typed employee intervals: every employee once, the first interval that holds him.
    const ExtractSlots codes = summary_slots({wages.front()});
    const SummaryStatistics intervals = summary_statistics(payroll, ticked, codes, SummaryGrouping::Interval, 0,
                                                           {QStringLiteral("1-3"), QStringLiteral("2-999999")});
    ASSERT_EQ(intervals.lines.size(), 2u);
    const QString column = QStringLiteral("Modul BETWEEN 1 AND 14 AND Sloupec = %1").arg(wages.front().column);
    EXPECT_NEAR(intervals.lines[0].sums[0], sum(column + QStringLiteral(" AND Cislo_pracovnika BETWEEN 1 AND 3")), 0.001);
    EXPECT_NEAR(intervals.lines[1].sums[0], sum(column + QStringLiteral(" AND Cislo_pracovnika > 3")), 0.001);
    EXPECT_NEAR(intervals.totals[0], sum(column), 0.001);
}
