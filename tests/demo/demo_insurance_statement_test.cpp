#include "demo/demo_firm.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/insurance_month_totals.h"
#include "payroll/core/submissions/pvpoj25.h"
#include "payroll/pvpoj25_structure.h"
#include "platform/store/database.h"
#include "support/shipped_structures.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <gtest/gtest.h>

using namespace morvel;

// The demonstration firm's January statement as the clerk writes it: the settings the firm ships
// pass the portal's checks, and the figures are the month totals the payment orders pay.
TEST(DemoInsuranceStatement, JanuaryStatementCarriesTheMonthTotals) {
    const test::ShippedTemplates templates;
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

    const QString path = payroll::write_pvpoj25({folder, temp.mkdir("vystupy"), 1, 2026, QDate(2026, 2, 10)},
                                                payroll::read_statement_settings(folder), rates);
    const QByteArray bytes = temp.read("vystupy/PVPOJ25-10.2.2026.xml");
    ASSERT_FALSE(bytes.isEmpty()) << path.toStdString();
    temp.write("structure.xsd", kPvpoj25Structure);
    EXPECT_EQ(test::schema_errors(bytes, temp.file("structure.xsd")), QString());

    const auto social = payroll::social_insurance_month_totals(payroll, 1, rates);
    const auto employees = payroll::employee_discount_month_totals(payroll, 1, rates);
    ASSERT_GT(social.base, 0);
    const test::XmlNode statement = *test::read_xml(bytes).child("prehled");
    EXPECT_EQ(statement.at("obdobi/mesic"), "1");
    EXPECT_EQ(statement.at("pojistne/zakladZamestnavateleA"), QString::number(social.base));
    EXPECT_EQ(statement.at("pojistne/pojistneZamestnavateleCelkem"), QString::number(social.employer_premium));
    EXPECT_EQ(statement.at("pojistne/pojistneZamestnance"), QString::number(social.employee_premium));
    EXPECT_EQ(statement.at("pojistne/pojistneCelkem"), QString::number(social.employer_premium + social.employee_premium));
    EXPECT_EQ(statement.at("slevyZamestnancu/pocetZamestnancu"), "1");  // the working pensioner
    EXPECT_EQ(statement.at("slevyZamestnancu/pojistneSleva"), QString::number(employees.discount));
}
