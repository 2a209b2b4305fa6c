#include "demo/demo_firm.h"
#include "demo/ledger/demo_addresses.h"
#include "payroll/core/jmhz/attribute_functions.h"
#include "payroll/core/jmhz/attribute_table.h"
#include "payroll/core/jmhz/employer_registration.h"
#include "payroll/core/jmhz/registration_obligations.h"
#include "payroll/core/jmhz/registration_submissions.h"
#include "payroll/core/jmhz/regzec_file.h"
#include "platform/store/database.h"
#include "support/checkout_paths.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace morvel;

// Every action of the employee registration, from a new employment to the correction of personal
// data, is written for every demonstration employee from what the firm keeps: the file passes its
// structure, the protocol finds nothing, and each employment is named by its identifier.
TEST(DemoRegistrationActions, EveryActionIsWrittenValidForEveryEmployee) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString folder = temp.file("root/data/DEMO26/Mzdy");
    const QString templates = temp.mkdir("sablony");
    ASSERT_TRUE(QFile::copy(test::shipped_data(QStringLiteral("sablony/atributy.db")), templates + QStringLiteral("/atributy.db")));
    QFile::setPermissions(templates + QStringLiteral("/atributy.db"), QFile::ReadOwner | QFile::WriteOwner);
    const QString schema = test::shipped_data(QStringLiteral("sablony/regzec.xsd"));
    const payroll::AttributeObligations obligations =
        payroll::AttributeObligations::load(test::shipped_data(QStringLiteral("sablony/mz_jmhz_povinnosti_atributu.csv")));

    store::Database payroll(folder);
    store::Database shared(templates);
    payroll::AttributeEvaluator evaluator(folder);
    payroll::RegistrationSubmissions submissions(payroll, evaluator, payroll::read_attributes(shared));
    payroll::RegzecContext context;
    context.employer = payroll::read_employer_registration(temp.file("root/data/DEMO26/Data.ini"));
    context.firm_name = QString::fromUtf8(demo::demo_firm_address().name);
    context.today = QDate(2026, 4, 2);
    QList<int> everyone;
    for (int n = 1; n <= 10; ++n) everyone << n;
    const QString outputs = temp.mkdir("vystupy");
    for (int action = 1; action <= 8; ++action) {
        SCOPED_TRACE(action);
        const int s = submissions.add_submission(QString::number(action), QDate(2026, 4, 1), context.today);
        ASSERT_EQ(submissions.add_employees(s, everyone), 10);
        const QString path = payroll::regzec_file_name(outputs, action, QDate(2026, 4, 1));
        const payroll::RegzecOutcome outcome =
            payroll::build_regzec_document(path, submissions, s, obligations, context, schema);
        EXPECT_EQ(outcome.protocol, QString()) << outcome.protocol.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(test::schema_errors(bytes, schema), QString());
        const QList<test::XmlNode> employees = test::read_xml(bytes).child("employees")->children;
        ASSERT_EQ(employees.size(), 10);
        // A new employment gets its identifier from the administration; every later action names it.
        for (const test::XmlNode& e : employees)
            EXPECT_EQ(e.child("job")->attributes.contains("oid"), action != 1) << e.attributes.value("sqnr").toStdString();
    }
}
