// What a payroll clerk does on the demonstration firm for the monthly report: the personnel data of
// an employee, the identifiers from the administration's list, and the registration file with its
// protocol, all from "Jednotné měsíční hlášení".
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "payroll/core/queries/employee_queries.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/jmhz/identifier_import_window.h"
#include "payroll/windows/jmhz/registration_submissions_window.h"
#include "platform/store/database.h"
#include "shared/ui_helpers.h"
#include "support/checkout_paths.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;

TEST(DemoRegistration, PersonnelDataIdentifiersAndTheRegistrationOfADemonstrationEmployee) {
    test::TempFolder tmp;
    gallery::DemoInstall install{tmp.path(), test::source_dir() + QStringLiteral("/data")};
    payroll::PayrollMainWindow& main = install.payroll();
    const payroll::PayrollSession& session = main.session();
    store::Database payroll(session.payroll_folder);
    const QString birth_number = payroll.scalar(QStringLiteral("SELECT rc FROM Os_karty WHERE Cislo = 1")).toString();
    const QString activity = payroll.scalar(QStringLiteral("SELECT Cssz_druh_cinnosti FROM Os_karty WHERE Cislo = 1")).toString();
    tmp.write("seznam.csv", ("rc;a;b;c;d;druh;e;f;id;oic\n" + QString(birth_number).remove('/') + ";;;;;" + activity +
                             ";;;4711;1234567895\n").toUtf8());

    QString protocol;
    QString file;
    test::on_next_modal([&](QWidget* hub) {
        test::on_modal_named("TPersonalistika", [&](QWidget* w) {
            auto* place = w->findChild<QLineEdit*>("sc527");
            QTest::keyClicks(place, "Farma, Hradec Kralove");
            w->findChild<QLineEdit*>("sc529")->setText("569810");
            w->findChild<QLineEdit*>("sc528")->setText(QStringLiteral("Hradec Králové"));
            w->findChild<QPushButton*>("acUlozit")->click();
            w->findChild<QPushButton*>("acZpet")->click();
        });
        hub->findChild<QPushButton*>("btPersonalistika")->click();
        test::on_modal_named("TIdZamImport", [&](QWidget* w) {
            static_cast<payroll::IdentifierImportWindow*>(w)->loadFile(tmp.file("seznam.csv"));
            w->findChild<QPushButton*>("btUlozit")->click();
        });
        hub->findChild<QPushButton*>("btNacteni")->click();
        test::on_modal_named("TPodaniRegzec", [&](QWidget* w) {
            auto* window = static_cast<payroll::RegistrationSubmissionsWindow*>(w);
            test::on_modal_named("TPodaniRegzecDetail", [&](QWidget* detail) {
                detail->findChild<QLineEdit*>("edAkce")->setText("1");
                detail->findChild<QLineEdit*>("dtPlatno")->setText("1.4.2026");
                detail->findChild<QPushButton*>("acUlozit")->click();
            });
            window->addSubmission();
            test::on_modal_named("TVyberZamestnancu", [&](QWidget* picker) {
                picker->findChild<QTableWidget*>("grZamestnanci")->item(0, 0)->setCheckState(Qt::Checked);
                picker->findChild<QPushButton*>("btPridat")->click();
            });
            window->addEmployees();
            test::on_modal_named("TValidaceXml", [&](QWidget* validation) {
                protocol = validation->findChild<QPlainTextEdit*>("mmProtokol")->toPlainText();
                validation->findChild<QPushButton*>("btZpet")->click();
            });
            window->generate();
            file = window->lastFile();
            w->findChild<QPushButton*>("acZpet")->click();
        });
        hub->findChild<QPushButton*>("btPodani")->click();
        hub->findChild<QPushButton*>("btZpet")->click();
    });
    main.runAction(QStringLiteral("acJmhz"));

    EXPECT_EQ(payroll::employee_attribute(payroll, 1, "10529"), "569810");
    EXPECT_EQ(payroll::employee_attribute(payroll, 1, "10228"), "4711");
    EXPECT_EQ(QFileInfo(file).fileName(), "REGZEC_A1_1.4.2026.xml");
    // The demonstration card and the personnel data typed hold all that the registration needs:
    // the file passes its structure and the protocol finds nothing.
    EXPECT_FALSE(protocol.contains("CHYBA")) << protocol.toStdString();
    EXPECT_FALSE(protocol.startsWith("Nalezeny chyby:")) << protocol.toStdString();
}
