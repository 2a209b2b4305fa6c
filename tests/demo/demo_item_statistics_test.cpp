#include "demo_payroll_january.h"
#include "payroll/core/item_statistics/headcount_report.h"
#include "payroll/core/item_statistics/health_insurance_breakdown.h"
#include "payroll/core/item_statistics/net_pay_list.h"
#include "payroll/core/item_statistics/pay_list_browse.h"
#include "payroll/core/item_statistics/registration_sheet_records.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

// The item statistics of the demonstration firm's January add up to its pay list.
TEST(DemoItemStatistics, TheReportsTotalsAreThePayListsSums) {
    test::DemoPayrollJanuary demo;
    ASSERT_TRUE(demo.computed);
    store::Database& payroll = *demo.payroll;
    const NetPayRequest& request = demo.request;
    auto sum = [&](const QString& where) { return demo.sum(where); };
    const StatisticsSelection year = StatisticsSelection::parse({});
    const StatutoryParameters& law = request.statutory;

    const NetPays pays = net_pays(net_pay_rows(payroll, year, NetPayReport::List, -1), NetPayReport::List, -1,
                                  request.settings, law);
    EXPECT_NEAR(pays.net, sum("Modul = 2") - sum("Modul IN (7, 8, 90)") - sum("Modul = 9 AND Hodnota > 0"), 0.001);
    ASSERT_GT(law.sickness_compensation_column, 0);
    EXPECT_NEAR(pays.benefits, sum("Modul = 4") + sum(QStringLiteral("Modul = 5 AND Sloupec = %1").arg(law.sickness_compensation_column)),
                0.001);
    EXPECT_GT(pays.benefits, 0);  // Dvořák's sickness in January

    const std::vector<HealthInsuranceRow> health = health_insurance_rows(payroll, year, -1, request.settings);
    double gross = 0, employee = 0;
    QHash<int, double> by_insurer;
    for (const HealthInsuranceRow& r : health) {
        gross += r.gross;
        employee += r.employee_share;
        by_insurer[r.insurer] += r.base;
    }
    EXPECT_NEAR(employee, sum("Modul = 8"), 0.001);
    EXPECT_NEAR(gross, sum("Modul = 2 AND Cislo_pracovnika IN (SELECT Cislo_pracovnika FROM Listin01 WHERE Modul = 62 AND Hodnota <> 0)"), 0.001);
    EXPECT_GE(by_insurer.size(), 2);  // the demonstration employees belong to several insurers
    for (auto i = by_insurer.cbegin(); i != by_insurer.cend(); ++i)
        EXPECT_NEAR(i.value(), sum(QStringLiteral("Modul = 62 AND Cislo_pracovnika IN (SELECT Cislo_pracovnika FROM Listin01 "
                                                  "WHERE Modul = 87 AND Poznamka LIKE '%1 %')")
                                       .arg(i.key(), 2, 10, QLatin1Char('0'))),
                    0.001)
            << i.key();

    const std::vector<RegistrationSheetLine> sheets =
        registration_sheet_lines(payroll, registration_sheet_rows(payroll, year, law), year,
                                 cards_by_number(read_statistics_cards(payroll)), request.settings, 2026);
    double sheet_gross = 0, sheet_base = 0;
    for (const RegistrationSheetLine& l : sheets) {
        sheet_gross += l.gross;
        sheet_base += l.social_base;
        EXPECT_GE(l.employed_days, 31) << l.employee;  // everyone employed since January or before
    }
    EXPECT_NEAR(sheet_gross, sum("Modul = 2"), 0.001);
    EXPECT_NEAR(sheet_base, sum("Modul = 61"), 0.001);

    StatisticsSelectionTexts january_only;
    january_only.month_from = january_only.month_to = QStringLiteral("1");
    const std::vector<HeadcountRow> heads = headcount_rows(payroll, StatisticsSelection::parse(january_only), 0, 2026);
    int physical = 0;
    for (const HeadcountRow& h : heads) physical += h.physical;
    const int with_days = payroll.scalar(QStringLiteral("SELECT COUNT(DISTINCT Cislo_pracovnika) FROM Listin01 WHERE Modul IN (51, 52) "
                                                        "AND Hodnota <> 0")).toInt();
    EXPECT_EQ(physical, with_days);

    const std::vector<BrowseRow> summed = pay_list_browse_rows(payroll, year, BrowseMode::Summed);
    double payout = 0;
    const int payout_column = request.settings.module_first_column(14);
    for (const BrowseRow& r : summed) payout += r.column(payout_column);
    EXPECT_NEAR(payout, sum(QStringLiteral("Modul = 14")), 0.001);
}
