#include "payroll/core/survey/survey_templates.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll/windows/survey/survey_page.h"
#include "payroll/windows/survey/survey_template_window.h"
#include "payroll_install.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "support/checkout_paths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Runs `inside` on the next modal window of that object name once it is shown.
void on_modal(const char* name, std::function<void(QDialog&)> inside) {
    QTimer::singleShot(0, [name, inside = std::move(inside)] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == QLatin1String(name) && d->isVisible()) {
                inside(*d);
                return;
            }
        ADD_FAILURE() << "no window " << name;
    });
}

} // namespace

// The ISPV page: "Hlavní pracoviště" shows the main panel; an employee's own template typed and
// saved puts him into the survey, "Test" shows a function's value, and the file lands in the
// outputs folder; the half-year and the choice are kept in Ispv_sum.ini.
TEST(SalarySurveyWindows, TemplatesAndFileFromTheEmployeeList) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open) << install.told.join('\n').toStdString();
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    module_state().outputs_folder = install.temp.mkdir("vystupy");
    store::Database db(install.firm.payrollFolder());
    db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, rc) VALUES (4, 'Dvořák', 'Karel', '800101/1234'),"
            " (7, 'Malá', 'Eva', '855101/1234')");

    EmployeeListWindow list;
    list.load(main.session());
    list.show();
    list.lowerPages()->setCurrentIndex(4);
    SurveyPage* page = list.surveyPage();
    auto* panel = page->findChild<QWidget*>("pnHlavniPracoviste");
    EXPECT_FALSE(panel->isVisible());
    page->findChild<QComboBox*>("scJsem")->setCurrentIndex(1);
    EXPECT_TRUE(panel->isVisible());
    page->findChild<QComboBox*>("scPololeti")->setCurrentIndex(1);
    auto* own = page->findChild<QPushButton*>("btPredpisPracovnika");
    EXPECT_EQ(own->text(), "Předpis pro pracovníka číslo 4");
    EXPECT_FALSE(page->findChild<QLabel*>("lbIndividualni")->isVisible());

    QString tested;
    on_modal("TForm193", [&](QDialog& d) {
        d.findChild<QLineEdit*>("scPole2")->setText("#pr");
        d.findChild<QLineEdit*>("scPole4")->setText("@ispv_pohlavi(#pr)");
        d.findChild<QLineEdit*>("scPole12")->setText("Kovář");
        d.findChild<QPushButton*>("btTest")->click();
        tested = d.findChild<QLabel*>("scTest4")->text() + "|" + d.findChild<QLabel*>("scTest2")->text();
        d.findChild<QPushButton*>("btUlozit")->click();
    });
    QTest::keyClick(list.grid(), Qt::Key_Return);
    EXPECT_EQ(tested, "M|4");
    EXPECT_TRUE(has_employee_template(install.firm.payrollFolder(), 4));
    EXPECT_TRUE(page->findChild<QLabel*>("lbIndividualni")->isVisible());
    EXPECT_EQ(read_employee_template(install.firm.payrollFolder(), 4)[11], "Kovář");

    // Storno after a change asks first; answered No, the typed row stays and nothing is written.
    install.answer = false;
    bool still_open = false;
    on_modal("TForm194", [&](QDialog& d) {
        d.findChild<QLineEdit*>("scPole1")->setText("@ico");
        QTest::keyClick(&d, Qt::Key_Escape);
        still_open = d.isVisible();
        install.answer = true;
        d.findChild<QPushButton*>("btStorno")->click();
    });
    page->findChild<QPushButton*>("btPredpisMI")->click();
    EXPECT_TRUE(still_open);
    EXPECT_EQ(install.asked.size(), 2);
    EXPECT_EQ(read_firm_template(install.firm.payrollFolder())[0], "");

    QString codes;
    on_modal("TForm193", [&](QDialog& d) {
        on_modal("TForm195", [&](QDialog& viewer) {
            codes = viewer.windowTitle() + "|" + viewer.findChild<QPlainTextEdit*>()->toPlainText();
            QTest::keyClick(&viewer, Qt::Key_Escape);
        });
        d.findChild<QPushButton*>("btCiselnik9")->click();
        d.findChild<QPushButton*>("btStorno")->click();
    });
    page->findChild<QPushButton*>("btPredpisVsichni")->click();
    EXPECT_TRUE(codes.startsWith("LAU1 - Název")) << codes.toStdString();
    EXPECT_TRUE(codes.contains("CZ0642 Brno-město")) << codes.toStdString();

    const QString path = page->writeFile();
    ASSERT_FALSE(path.isEmpty()) << install.errors.join('\n').toStdString();
    EXPECT_EQ(QFileInfo(path).dir().absolutePath(), QDir(module_state().outputs_folder).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("<idzam>4</idzam>"));
    EXPECT_FALSE(bytes.contains("<idzam>7</idzam>"));
    EXPECT_TRUE(install.told.last().startsWith("Soubor byl uložen do složky ")) << install.told.join('\n').toStdString();

    list.reject();
    const SurveySettings kept = read_survey_settings(install.firm.payrollFolder());
    EXPECT_EQ(kept.closed_half, 2);
    EXPECT_EQ(kept.workplace, 1);
}
