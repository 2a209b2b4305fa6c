#include "demo_payroll_january.h"
#include "payroll/core/annual_tax/annual_settlement.h"
#include "payroll/core/annual_tax/annual_tax_prints.h"
#include "payroll/core/annual_tax/certificate_prints.h"
#include "payroll/core/queries/pay_list_sums.h"

#include <gtest/gtest.h>

using namespace morvel;

// The clerk's way through the demonstration firm: January's net pay, then the annual settlement and
// the income certificate of its employees, whose figures are the pay list's.
TEST(DemoAnnualTax, JanuarysPayIsSettledAndCertified) {
    test::DemoPayrollJanuary demo;
    ASSERT_TRUE(demo.computed);
    store::Database& payroll = *demo.payroll;
    const payroll::NetPayRequest& request = demo.request;

    const auto employees = payroll::annual_tax_employees(payroll);
    ASSERT_FALSE(employees.empty());
    for (const payroll::AnnualTaxEmployee& e : employees) {
        const payroll::AnnualSettlement s = payroll::settle_annual_tax(payroll, 2026, e.number, e.card, request.statutory);
        // Wages, wages in kind and the taxable wage compensations (an employee was ill in January).
        const double income = payroll::taxable_income(payroll, e.number, 1, 12, request.statutory);
        EXPECT_EQ(s.lines.found[payroll::slot::Income], qRound(income)) << e.number;
        const double advances = payroll.scalar("SELECT TOTAL(Hodnota) FROM Listin01 WHERE Modul = 9 AND Hodnota > 0"
                                               " AND Poznamka LIKE 'zálohová%' AND Cislo_pracovnika = ?", {e.number}).toDouble();
        EXPECT_EQ(s.lines.found[payroll::slot::Advances], qRound(advances)) << e.number;
        const report::DataSources certificate =
            payroll::income_certificate_sources(payroll, 2026, e.number, {}, {}, request.statutory);
        EXPECT_EQ(certificate.variable("prijmy").toInt(), s.lines.found[payroll::slot::Income]) << e.number;
    }
}
