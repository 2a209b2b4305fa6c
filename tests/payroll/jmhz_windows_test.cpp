// The windows of the employer's monthly report, driven by keys and buttons as a clerk would.
#include "jmhz_fixture.h"
#include "payroll/core/jmhz/employer_registration.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/jmhz/attributes_window.h"
#include "payroll/windows/jmhz/employer_registration_window.h"
#include "payroll/windows/jmhz/identifier_import_window.h"
#include "payroll/windows/jmhz/personnel_window.h"
#include "payroll/windows/jmhz/registration_submissions_window.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "support/../shared/ui_helpers.h"
#include "window_children.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;
using morvel::test::child;

namespace {

// The monthly report's firm with every shipped template, and the messages the windows tell.
struct JmhzDesk {
    JmhzDesk() {
        for (const QString& name : QDir(test::shipped_data("sablony")).entryList(QDir::Files))
            QFile::copy(test::shipped_data("sablony/" + name), f.templates + "/" + name);
        for (const QString& name : QDir(f.templates).entryList(QDir::Files))
            QFile::setPermissions(f.templates + "/" + name, QFile::ReadOwner | QFile::WriteOwner);
        saved_state = module_state();
        module_state().templates_folder = f.templates;
        module_state().outputs_folder = f.outputs;
        module_state().data_ini_path = f.temp.file("Data.ini");
        module_state().developer_mode = false;
        saved_messages = payroll_messages();
        payroll_messages().inform = [this](const QString& t) { told << t; };
        payroll_messages().error = [this](const QString& t) { errors << t; };
        install_user_dialogs({[this](const QString& q, const QString&) {
                                  asked << q;
                                  return true;
                              },
                              {}, {}, {}, {}});
        session.payroll_folder = f.payroll_folder;
        session.firm_name = QStringLiteral("Farma Zelená s.r.o.");
        session.selected_month = 5;
    }
    ~JmhzDesk() {
        module_state() = saved_state;
        payroll_messages() = saved_messages;
        install_user_dialogs({});
    }
    test::JmhzPayroll f;
    PayrollSession session;
    QStringList told, errors, asked;
    ModuleState saved_state;
    PayrollMessages saved_messages;
};

} // namespace

TEST(JmhzWindows, PersonnelDataAreCheckedSavedAndDeletedByTheirControls) {
    JmhzDesk d;
    d.f.registered_employee(1);
    d.f.card(2, {{"Prijmeni", "Malá"}, {"Jmeno", "Eva"}});
    PersonnelWindow window;
    test::on_next_modal([&](QWidget* w) {
        ASSERT_EQ(w, &window);
        EXPECT_EQ(window.list()->rowCount(), 2);
        EXPECT_EQ(child<QLineEdit>(w, "scOIC")->text(), "1234567895");
        EXPECT_TRUE(child<QCheckBox>(w, "sc238")->isChecked());
        EXPECT_FALSE(child<QPushButton>(w, "acUlozit")->isVisible());
        EXPECT_EQ(test::held_when_left_empty(w, {"scOIC", "scIdZam"}), QStringList{});
        auto* oic = child<QLineEdit>(w, "scOIC");
        oic->selectAll();
        QTest::keyClicks(oic, "1234567894");
        EXPECT_FALSE(child<QPushButton>(w, "acUlozit")->isEnabled());
        EXPECT_EQ(child<QPlainTextEdit>(w, "mmChyby")->toPlainText(), "Neplatná specifikace OIČ.");
        QTest::keyClick(oic, Qt::Key_Backspace);
        QTest::keyClicks(oic, "5");
        EXPECT_TRUE(child<QPushButton>(w, "acUlozit")->isEnabled());
        child<QCheckBox>(w, "sc238")->setChecked(false);
        QTest::keyClicks(child<QLineEdit>(w, "sc070"), "AB123");
        child<QPushButton>(w, "acUlozit")->click();
        EXPECT_FALSE(window.flags().changed);
        // A changed, valid record is kept when the question before leaving it is cancelled.
        QTest::keyClicks(child<QLineEdit>(w, "sc235"), "Traktorista");
        auto cancelled = test::answer_next_box(QMessageBox::Cancel);
        window.list()->setCurrentCell(1, 0);
        EXPECT_TRUE(cancelled->seen);
        EXPECT_EQ(cancelled->text, "Záznam jste změnili. Chcete tyto změny uložit?");
        EXPECT_EQ(window.currentEmployee(), 1);
        EXPECT_EQ(child<QLineEdit>(w, "sc235")->text(), "Traktorista");
        window.cancel();
        window.back();
    });
    window.open(d.session);
    EXPECT_EQ(employee_attribute(d.f.payroll, 1, "10238"), "");
    EXPECT_EQ(employee_attribute(d.f.payroll, 1, "10070"), "AB123");
    EXPECT_EQ(employee_attribute(d.f.payroll, 1, "10235"), "");
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join('\n').toStdString();
}

TEST(JmhzWindows, ASubmissionIsMadeFilledGeneratedAndMarkedAccepted) {
    JmhzDesk d;
    d.f.registered_employee(1);
    d.f.card(2, {{"Prijmeni", "Malá"}, {"Jmeno", "Eva"}});
    write_ini_string(module_state().data_ini_path, "jmhz", "a004", "711");
    write_ini_string(module_state().data_ini_path, "jmhz", "a221", "1234567890");
    RegistrationSubmissionsWindow window;
    test::on_next_modal([&](QWidget* w) {
        test::on_modal_named("TPodaniRegzecDetail", [&](QWidget* detail) {
            child<QLineEdit>(detail, "edAkce")->setText("1");
            auto* date = child<QLineEdit>(detail, "dtPlatno");
            date->setText("31.3.2026");
            EXPECT_FALSE(child<QPushButton>(detail, "acUlozit")->isEnabled());
            EXPECT_EQ(child<QPlainTextEdit>(detail, "mmChyby")->toPlainText(), "Platno od musí být >= 1.4.2026.");
            date->setText("1.4.2026");
            child<QPushButton>(detail, "acUlozit")->click();
        });
        window.addSubmission();
        ASSERT_EQ(window.submissionsList()->rowCount(), 1);
        EXPECT_EQ(window.submissionsList()->item(0, 2)->text(), "ne");
        test::on_modal_named("TVyberZamestnancu", [&](QWidget* picker) {
            auto* list = child<QTableWidget>(picker, "grZamestnanci");
            ASSERT_EQ(list->rowCount(), 2);
            // Space ticks the row's mark from any of its cells, a second Space unticks it.
            QTest::keyClick(list, Qt::Key_Space);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Space);
            EXPECT_EQ(list->item(1, 0)->checkState(), Qt::Checked);
            QTest::keyClick(list, Qt::Key_Space);
            EXPECT_EQ(list->item(0, 0)->checkState(), Qt::Checked);
            EXPECT_EQ(list->item(1, 0)->checkState(), Qt::Unchecked);
            child<QPushButton>(picker, "btPridat")->click();
        });
        window.addEmployees();
        ASSERT_EQ(window.employeesList()->rowCount(), 1);
        EXPECT_EQ(window.employeesList()->item(0, 2)->text(), "Novák");
        window.toggleValuesPanel();
        EXPECT_EQ(window.valuesList()->rowCount(), 50);
        EXPECT_EQ(child<QPushButton>(w, "acSchovej")->text(), "<<");
        window.generate();
        EXPECT_EQ(d.told.value(0), "XML byl úspěšně vygenerován a je validní.");
        EXPECT_EQ(QFileInfo(window.lastFile()).fileName(), "REGZEC_A1_1.4.2026.xml");
        window.toggleAccepted();
        EXPECT_EQ(window.submissionsList()->item(0, 2)->text(), "Úspěšně");
        for (const char* name : {"acGenerovatXML", "acPodUpravit", "acPodSmazat", "acZamPridat", "acZamOdebrat", "acUpravitAtr"})
            EXPECT_FALSE(child<QPushButton>(w, name)->isEnabled()) << name;
        EXPECT_TRUE(child<QPushButton>(w, "acZnackaPrijeti")->isEnabled());
        window.toggleAccepted();  // asked, and answered Yes
        EXPECT_TRUE(child<QPushButton>(w, "acGenerovatXML")->isEnabled());
        EXPECT_EQ(d.asked.value(0), "Podání jste již označil jako Úspěšně podané. Chcete označení zrušit?");
        // An employee without data gets the validation window with the protocol.
        test::on_modal_named("TVyberZamestnancu", [&](QWidget* picker) {
            child<QTableWidget>(picker, "grZamestnanci")->item(1, 0)->setCheckState(Qt::Checked);
            child<QPushButton>(picker, "btPridat")->click();
        });
        window.addEmployees();
        test::on_modal_named("TValidaceXml", [&](QWidget* validation) {
            EXPECT_TRUE(child<QPlainTextEdit>(validation, "mmProtokol")->toPlainText().startsWith("Nalezeny chyby:"));
            EXPECT_TRUE(child<QPlainTextEdit>(validation, "mmProtokol")->toPlainText().contains("pracovníka Malá Eva (č. 2)"));
            // A card completed later counts only after "Přepočítat": the protocol says so.
            EXPECT_TRUE(child<QPlainTextEdit>(validation, "mmProtokol")
                            ->toPlainText()
                            .contains("Údaje opravené na kartě pracovníka do něj převezme až „Přepočítat“"));
            child<QPushButton>(validation, "btZpet")->click();
        });
        window.generate();
        // Nothing invalid is left for sending: the outputs hold the first file only.
        EXPECT_EQ(QFileInfo(window.lastFile()).fileName(), "REGZEC_A1_1.4.2026.xml");
        EXPECT_EQ(QDir(QFileInfo(window.lastFile()).absolutePath()).entryList({"REGZEC*"}, QDir::Files).size(), 1);
        window.deleteSubmission();
        EXPECT_EQ(window.submissionsList()->rowCount(), 0);
        static_cast<QDialog&>(window).reject();
    });
    window.open(d.session);
    EXPECT_EQ(d.f.payroll.scalar("SELECT count(*) FROM zam_atr").toInt(), 0);
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join('\n').toStdString();
}

TEST(JmhzWindows, IdentifiersAreReadFromTheCsvAndStoredOnSave) {
    JmhzDesk d;
    d.f.card(1, {{"Prijmeni", "Novák"}, {"Jmeno", "Jan"}, {"rc", "850101/1234"}, {"Cssz_druh_cinnosti", "1"}});
    d.f.temp.write("seznam.csv", "rc;a;b;c;d;druh;e;f;id;oic\n8501011234;;;;;1;;;777;1234567895\nnesmysl;1\n");
    IdentifierImportWindow window;
    test::on_next_modal([&](QWidget* w) {
        EXPECT_FALSE(child<QPushButton>(w, "btUlozit")->isEnabled());
        window.loadFile(d.f.temp.file("seznam.csv"));
        EXPECT_EQ(window.list()->item(0, 4)->text(), "777");
        EXPECT_EQ(window.list()->item(0, 3)->text(), "první pracovní poměr");
        EXPECT_EQ(employee_attribute(d.f.payroll, 1, "10228"), "");
        child<QPushButton>(w, "btUlozit")->click();
    });
    window.open(d.session);
    EXPECT_EQ(employee_attribute(d.f.payroll, 1, "10228"), "777");
    EXPECT_EQ(employee_attribute(d.f.payroll, 1, "10051"), "1234567895");
}

TEST(JmhzWindows, EmployerDataAreKeptOnCloseAndTheFileWaitsForThem) {
    JmhzDesk d;
    EmployerRegistrationWindow window;
    QString without_symbol;
    test::on_next_modal([&](QWidget* w) {
        EXPECT_FALSE(child<QPushButton>(w, "acGenerovatXML")->isEnabled());
        EXPECT_EQ(test::held_when_left_empty(w, {"sc411", "sc412", "sc221", "sc123"}), QStringList{});
        auto* email = child<QLineEdit>(w, "sc137");
        email->selectAll();
        QTest::keyClicks(email, "mzdy@farma");
        EXPECT_EQ(child<QPlainTextEdit>(w, "mmChyby")->toPlainText().section('\n', 0, 0), "Email není platný.");
        QTest::keyClicks(email, ".cz");
        EXPECT_FALSE(child<QPlainTextEdit>(w, "mmChyby")->toPlainText().contains("Email"));
        child<QLineEdit>(w, "sc004")->setText("711");
        // An office's code typed, the territorial office one the shipped list lacks.
        QTest::keyClicks(child<QLineEdit>(w, "sc411"), "2200");
        QTest::keyClicks(child<QLineEdit>(w, "sc412"), "2205");
        QTest::keyClicks(child<QLineEdit>(w, "sc221"), "1234567890");
        EXPECT_TRUE(child<QPushButton>(w, "acGenerovatXML")->isEnabled());
        child<QPushButton>(w, "acGenerovatXML")->click();
        child<QLineEdit>(w, "sc221")->clear();  // left with an error, still kept
        without_symbol = child<QPlainTextEdit>(w, "mmChyby")->toPlainText();
        EXPECT_FALSE(child<QPushButton>(w, "acGenerovatXML")->isEnabled());
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.open(d.session);
    EXPECT_EQ(d.told.value(0), "Soubor uložen ve složce " + QDir::toNativeSeparators(d.f.outputs) + ".");
    EXPECT_TRUE(QFile::exists(d.f.outputs + "/regzel_dopl.xml"));
    const EmployerRegistration kept = read_employer_registration(module_state().data_ini_path);
    EXPECT_EQ(kept.email, "mzdy@farma.cz");
    EXPECT_EQ(kept.tax_office_branch, "2205");
    EXPECT_EQ(kept.variable_symbol, "");
    EXPECT_EQ(without_symbol, "Vyplňte VS.");
    QFile written(d.f.outputs + "/regzel_dopl.xml");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<kodPracovisteFU>2205</kodPracovisteFU>"));
}

TEST(JmhzWindows, TheAttributeTableIsOnlyLookedAtOutsideDeveloperMode) {
    JmhzDesk d;
    d.f.registered_employee(1);
    AttributesWindow window;
    test::on_next_modal([&](QWidget* w) {
        EXPECT_FALSE(child<QPushButton>(w, "acPridat")->isVisible());
        auto* name = child<QLineEdit>(w, "edNazev");
        EXPECT_TRUE(name->isReadOnly());
        name->setText("Jiný název");  // even a change that gets through is not saved
        EXPECT_FALSE(child<QPushButton>(w, "acUlozit")->isEnabled());
        window.save();
        // Filter to the card attributes with a code list; the test of an attribute with function 0 is off.
        child<QComboBox>(w, "rgFunkce")->setCurrentIndex(2);
        child<QCheckBox>(w, "chbCiselniky")->setChecked(true);
        window.rebuild();
        ASSERT_GT(window.list()->rowCount(), 0);
        for (int r = 0; r < window.list()->rowCount(); ++r) EXPECT_EQ(window.list()->item(r, 3)->text(), "1");
        window.clearFilter();
        static_cast<QDialog&>(window).reject();
    });
    window.open(d.session);
    store::Database templates(d.f.templates);
    EXPECT_EQ(templates.scalar("SELECT count(*) FROM atributy WHERE nazev = 'Jiný název'").toInt(), 0);

    module_state().developer_mode = true;
    test::on_next_modal([&](QWidget* w) {
        window.list()->setCurrentCell(0, 0);
        auto* name = child<QLineEdit>(w, "edNazev");
        EXPECT_FALSE(name->isReadOnly());
        name->selectAll();
        name->insert("Nový název");
        EXPECT_TRUE(child<QPushButton>(w, "acUlozit")->isEnabled());
        child<QPushButton>(w, "acUlozit")->click();
        EXPECT_EQ(window.list()->item(0, 1)->text(), "Nový název");
        static_cast<QDialog&>(window).reject();
    });
    window.open(d.session);
    EXPECT_EQ(templates.scalar("SELECT count(*) FROM atributy WHERE nazev = 'Nový název'").toInt(), 1);
}
