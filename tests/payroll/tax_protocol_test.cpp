#include "net_pay_fixture.h"
#include "printed_text.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/tax_protocol.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

PayListRow tax_row(int employee, int module, double value, const QString& note = {}) {
    PayListRow r;
    r.employee = employee;
    r.surname = QStringLiteral("Pracovník %1").arg(employee);
    r.module = module;
    r.value = value;
    r.note = note;
    return r;
}

} // namespace

TEST(TaxProtocol, SolidarityCellsByYearAndSignedAmounts) {
    const std::vector<PayListRow> rows{tax_row(1, 2, 200000), tax_row(1, 63, 200000, "1")};
    const TaxProtocol in2018 = build_tax_protocol(rows, 2018, false);
    ASSERT_EQ(in2018.employees.size(), 1u);
    EXPECT_EQ(in2018.employees[0].solidarity_base, "(29337)") << "200 000 / 1.34 = 149 253";
    EXPECT_EQ(in2018.employees[0].solidarity_increase, "(2054)");
    const TaxProtocol in2021 = build_tax_protocol(rows, 2021, false);
    EXPECT_EQ(in2021.employees[0].solidarity_base, "(0)");
    EXPECT_EQ(in2021.employees[0].solidarity_increase, "(0)");
    EXPECT_EQ(signed_amount(1930), "+1930");
    EXPECT_EQ(signed_amount(-1267.5), "-1267,5");
    EXPECT_EQ(signed_amount(0.0004), "0");
}

TEST(TaxProtocol, OnlyThoseWithTaxedValuesPrintButEveryoneCounts) {
    const std::vector<PayListRow> rows{
        tax_row(1, 2, 10000.5), tax_row(1, 64, 1500), tax_row(1, 9, -500, "zálohová     10000     10100"),
        // Insurance and tax without any wage: counted, not printed.
        tax_row(2, 7, 710), tax_row(2, 9, 300.5, "srážková      2000      2000"), tax_row(2, 64, 300.5),
        tax_row(3, 3, 999.5, "BLOKováno")};
    const TaxProtocol p = build_tax_protocol(rows, 2026, false);
    ASSERT_EQ(p.employees.size(), 2u);
    EXPECT_EQ(p.employees[0].employee, 1);
    EXPECT_EQ(p.employees[0].advance_or_bonus, "bonus");
    EXPECT_EQ(p.employees[0].tax, "-500");
    EXPECT_EQ(p.employees[0].rounded_wage, "10100");
    EXPECT_EQ(p.employees[0].credit_applied, "2000");
    EXPECT_EQ(p.employees[0].taxed, "10000") << "10 000.50 to whole crowns, half to even";
    EXPECT_EQ(p.employees[0].internal_code, "kód:");
    EXPECT_EQ(p.employees[1].employee, 3);
    EXPECT_TRUE(p.employees[1].blocked);
    EXPECT_EQ(p.employees[1].kind, "") << "no tax before credits: no kind";
    EXPECT_DOUBLE_EQ(p.totals.gross, 10000);
    EXPECT_DOUBLE_EQ(p.totals.natural, 1000);
    EXPECT_DOUBLE_EQ(p.totals.social_premiums, 710);
    EXPECT_DOUBLE_EQ(p.totals.withholding_tax, 300) << "rounded before it enters the total";
    EXPECT_DOUBLE_EQ(p.totals.advance_tax, -500);
    EXPECT_DOUBLE_EQ(p.totals.bonuses, -500);
    EXPECT_DOUBLE_EQ(p.totals.advances, 0);
    EXPECT_DOUBLE_EQ(p.totals.credits_applied, 2000) << "the unprinted employee's credit is not counted";
    EXPECT_EQ(build_tax_protocol(rows, 2026, true).employees.size(), 3u);
}

// The protocol of a month computed by the net-pay run shows that run's figures.
TEST(TaxProtocol, ShowsTheNetPayRunsFigures) {
    test::PayrollMonth m;
    m.addEmployee(1, {{"rc", "800101/1234"}});
    m.addGross(1, 1, 1, 40000);
    m.addChild(1, 1267, "150101/0001");
    m.addEmployee(4);  // taxed on employee 5's income too
    m.addGross(4, 1, 1, 20000);
    m.addEmployee(5, {{"Kdo_plati_dan", 4}});
    m.addGross(5, 1, 1, 10000);
    const NetPayResult r = m.compute();
    ASSERT_EQ(r.outcome, NetPayResult::Outcome::Done) << r.errors.join('\n').toStdString();

    OutputFilter all;
    const TaxProtocol p = build_tax_protocol(read_month_rows(m.db, all, m.month), m.year, false);
    ASSERT_EQ(p.employees.size(), 3u);
    const TaxProtocolEmployee& first = p.employees[0];
    EXPECT_EQ(first.gross, "40000");
    EXPECT_EQ(first.tax, signed_amount(m.value(1, 9)));
    EXPECT_EQ(first.tax_before_credits, QString::number(m.value(1, 64)));
    EXPECT_EQ(first.credit_applied, QString::number(m.value(1, 64) - m.value(1, 9)));
    EXPECT_EQ(first.social_premium, QString::number(m.value(1, 7)));
    EXPECT_EQ(first.health_base, QString::number(m.value(1, 62)));
    EXPECT_EQ(first.advance_or_bonus, "záloha");
    EXPECT_EQ(first.birth_number, "800101/1234");
    EXPECT_TRUE(first.internal_code.startsWith("Interní kód: ")) << first.internal_code.toStdString();
    EXPECT_FALSE(p.employees[1].notes.empty()) << "employee 4 takes employee 5's income";
    EXPECT_DOUBLE_EQ(p.totals.gross, m.value(1, 2) + m.value(4, 2) + m.value(5, 2));
    EXPECT_DOUBLE_EQ(p.totals.tax_before_credits, m.value(1, 64) + m.value(4, 64) + m.value(5, 64));

    test::TempFolder temp;
    const QString text = test::printed_text(temp, tax_protocol_report(), tax_protocol_sources(p, m.month, {}, {}, m.year));
    EXPECT_TRUE(text.contains("DAŇOVÝ PROTOKOL - březen 2026")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("hrubá: 40000"))) << text.toStdString();
    EXPECT_TRUE(text.contains("CELKOVÝ SOUČET"));
    EXPECT_TRUE(text.contains("<<< konec tisku >>>"));
}
