#include "demo/demo_firm.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/cost_centre_summary.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace morvel;
using namespace morvel::payroll;

// The demonstration firm's January by cost centre: the crowns are the pay list's gross wages, each
// centre's the gross-wage entries and standing salaries written on it.
TEST(DemoCostCentreSummary, CentresAddUpToTheGrossWages) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString folder = temp.file("root/data/DEMO26/Mzdy");
    store::Database payroll(folder);
    NetPayRequest request;
    request.year = 2026;
    request.month = 1;
    request.settings = PayrollSettingsRecord::load(payroll_settings_path(folder));
    request.statutory = read_statutory_parameters(folder, 2026, request.settings.employer_social_rate);
    ASSERT_EQ(compute_net_pay(payroll, request).outcome, NetPayResult::Outcome::Done);

    CostCentreOptions options;
    options.months = {1};
    options.activities_together = true;
    options.hours_not_worked = options.hours_secondary = false;
    ASSERT_EQ(cost_centre_summary_refusal(payroll, options), QString());
    const std::vector<CostCentreRow> rows = cost_centre_month_rows(payroll, options, 1);
    QHash<int, double> crowns, hours;
    for (const CostCentreRow& r : rows) {
        crowns[r.centre] += r.crowns;
        hours[r.centre] += r.hours;
        EXPECT_EQ(r.activity, -1);
    }
    const CostCentreSummary summary = cost_centre_summary(rows, options);
    const double gross_total = payroll.scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM Listin01 WHERE Modul = 2")).toDouble();
    ASSERT_GT(gross_total, 0);
    EXPECT_NEAR(summary.crowns[1], gross_total, 0.005);

    // Each centre independently: entries of module 1 and the pay list's standing salaries and evaluations.
    QHash<int, double> expected, expected_hours;
    store::Query gross = payroll.query(
        QStringLiteral("SELECT Stredisko, TOTAL(Kc_cel), TOTAL(Hod_od) FROM Hrube01 WHERE Modul = 1 GROUP BY Stredisko"));
    while (gross.next()) {
        expected[gross.value(0).toInt()] += gross.value(1).toDouble();
        expected_hours[gross.value(0).toInt()] += gross.value(2).toDouble();
    }
    store::Query salaries = payroll.query(QStringLiteral(
        "SELECT CAST(substr(Poznamka, 10, 2) AS INTEGER), Hodnota, substr(Poznamka, 1, 7), substr(Poznamka, 26, 10) "
        "FROM Listin01 WHERE substr(Poznamka, 1, 7) = 'ST PLAT' OR substr(Poznamka, 1, 5) = 'OS OH'"));
    while (salaries.next()) {
        expected[salaries.value(0).toInt()] += salaries.value(1).toDouble();
        if (salaries.value(2).toString() == QLatin1String("ST PLAT"))
            expected_hours[salaries.value(0).toInt()] +=
                salaries.value(3).toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    double entered = 0;
    for (double v : expected) entered += v;
    int balanced = 0;  // the one centre that takes the difference to the pay list's total
    for (auto c = expected.cbegin(); c != expected.cend(); ++c) {
        EXPECT_NEAR(hours.value(c.key()), expected_hours.value(c.key()), 0.001) << c.key();
        if (std::abs(crowns.value(c.key()) - c.value()) > 0.005) {
            ++balanced;
            EXPECT_NEAR(crowns.value(c.key()) - c.value(), gross_total - entered, 0.005) << c.key();
        }
    }
    EXPECT_LE(balanced, 1);
    EXPECT_GE(expected.size(), 1);
}
