#include "demo/demo_firm.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/insurance_month_totals.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace morvel;

// The demonstration firm's January: the month totals of social insurance, employee by employee,
// against the pay list's own bases and withheld premiums.
TEST(DemoInsuranceTotals, JanuaryTotalsMatchThePayListEmployeeByEmployee) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString folder = temp.file("root/data/DEMO26/Mzdy");
    store::Database payroll(folder);
    payroll::NetPayRequest request;
    request.year = 2026;
    request.month = 1;
    request.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(folder));
    request.statutory = payroll::read_statutory_parameters(folder, 2026, request.settings.employer_social_rate);
    ASSERT_EQ(payroll::compute_net_pay(payroll, request).outcome, payroll::NetPayResult::Outcome::Done);
    const payroll::SocialRates rates{request.settings.employee_social_rate, request.statutory.employer_social_rate};

    struct PayListLine {
        int employee;
        double base;      // module 61
        double withheld;  // module 7
        QString kind;
    };
    std::vector<PayListLine> lines;
    store::Query q = payroll.query(
        "SELECT b.Cislo_pracovnika, b.Hodnota, (SELECT TOTAL(Hodnota) FROM Listin01 w WHERE w.Modul = 7 AND "
        "w.Cislo_pracovnika = b.Cislo_pracovnika), b.Poznamka FROM Listin01 b WHERE b.Modul = 61");
    while (q.next())
        lines.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(),
                         q.value(3).toString().section(' ', 0, 0)});
    ASSERT_GE(lines.size(), 8u);

    payroll::SocialInsuranceTotals summed;
    int discounted = 0;
    for (const PayListLine& line : lines) {
        SCOPED_TRACE(line.employee);
        const auto own = payroll::social_insurance_month_totals(payroll, 1, rates, line.employee, line.employee);
        const auto discount = payroll::employee_discount_month_totals(payroll, 1, rates, line.employee, line.employee);
        EXPECT_EQ(own.insured, 1);
        EXPECT_EQ(own.base, std::lround(line.base));
        // What is due less the employee's discount is exactly what the net pay withheld.
        EXPECT_EQ(own.employee_premium - discount.discount, std::lround(line.withheld));
        EXPECT_EQ(discount.rows, line.kind == "5" ? 1 : 0);
        discounted += discount.rows;
        summed.insured += own.insured;
        summed.base += own.base;
        summed.employee_premium += own.employee_premium;
    }
    EXPECT_EQ(discounted, 1);  // the working pensioner

    const auto month = payroll::social_insurance_month_totals(payroll, 1, rates);
    EXPECT_EQ(month.insured, summed.insured);
    EXPECT_EQ(month.base, summed.base);
    EXPECT_EQ(month.employee_premium, summed.employee_premium);
    EXPECT_NEAR(month.employer_premium, month.base * 0.248, 1.0);
    EXPECT_GT(month.employer_premium, 0);
    // No discount class is set on the demonstration cards.
    const auto employer = payroll::employer_discount_month_totals(payroll, 1);
    EXPECT_EQ(employer.rows, 0);
    EXPECT_EQ(employer.discount, 0);
}
