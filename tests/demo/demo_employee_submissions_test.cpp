#include "demo/demo_firm.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/submissions/employee/eldp_file.h"
#include "payroll/core/submissions/employee/nempri_file.h"
#include "payroll/core/submissions/employee/onz_file.h"
#include "payroll/core/submissions/employee/ozuspoj_file.h"
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_log.h"
#include "payroll/core/submissions/employee/vpdpp_file.h"
#include "payroll/employee_submission_structures.h"
#include "platform/store/database.h"
#include "support/shipped_structures.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

using namespace morvel;

// What the clerk writes from the demonstration firm's employee list: the shipped settings and
// cards give ONZ, ELDP, NEMPRI and the register of agreements at once, each logged.
TEST(DemoEmployeeSubmissions, TheDemonstrationEmployeesGetTheirFiles) {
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

    const payroll::SubmissionContext c = payroll::submission_context(
        folder, temp.file("root/data/DEMO26/Ucet"), temp.mkdir("vystupy"), 2026, QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
    EXPECT_FALSE(c.firm.adr1.isEmpty());
    EXPECT_EQ(c.cssz.district_code, "100");
    const QString onz = payroll::write_onz(c, 1, {0, QDate()}).path;
    const QString eldp = payroll::write_eldp(c, 1, {0, QDate(2026, 2, 10)}).path;
    const QString nempri = payroll::write_nempri(c, 2, payroll::NempriGeneration::Nempri25, 1).path;
    const QString vpdpp = payroll::write_vpdpp(c, {8}, {0, 1, false}).path;
    // The premium-discount notice takes the contact the firm keeps.
    const QString ozuspoj =
        payroll::write_ozuspoj(c, 1, payroll::read_discount_notice_contact(folder), QDate(2026, 2, 1)).path;
    for (const QString& path : {onz, eldp, nempri, vpdpp, ozuspoj}) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // The registration names the actual start of the employment.
    QFile onz_file(onz);
    ASSERT_TRUE(onz_file.open(QIODevice::ReadOnly));
    const QByteArray onz_bytes = onz_file.readAll();
    EXPECT_TRUE(onz_bytes.contains("fro=\"2026-01-01\"")) << onz_bytes.toStdString();

    QFile file(eldp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    temp.write("eldp.xsd", kEldp09Structure);
    EXPECT_EQ(test::schema_errors(bytes, temp.file("eldp.xsd")), QString());
    const test::XmlNode record = test::read_xml(bytes).children.at(0);
    const double base = payroll::pay_list_sum(payroll, 1, 61, 1, 12);
    ASSERT_GT(base, 0);
    EXPECT_EQ(record.child("items")->child("t1")->attributes.value("inc"), QString::number(static_cast<qint64>(std::trunc(base))));
    EXPECT_EQ(record.child("client")->child("name")->attributes.value("sur"), "Novák");

    EXPECT_EQ(payroll::submission_log_of(payroll, 1).size(), 3);
    EXPECT_EQ(payroll::submission_log_of(payroll, 2).first().kind, "NEMPRI25");
    EXPECT_EQ(payroll::submission_log_of(payroll, 8).first().file, "VPDPP_8_Horák");
}
