#include "payroll/core/compensation/sickness_compensation_records.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll_install.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "shared/widgets/output_groups.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

// "Výstupy" of the employee list: the documents of the shipped group, each printing for the list's
// current card, and a certificate refused for a year without pay.
TEST(EmployeeDocumentsWindow, OutputsPrintForTheCurrentCard) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open) << install.told.join('\n').toStdString();
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    store::Database db(install.firm.payrollFolder());
    db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, rc) VALUES (4, 'Dvořák', 'Karel', '800101-1234')");

    EmployeeListWindow list;
    list.load(main.session());
    ASSERT_NE(list.current(), nullptr);
    OutputGroupWindow& group = list.documentsWindow();
    group.prepare(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
    ASSERT_EQ(group.list()->count(), 6);
    EXPECT_EQ(group.list()->item(0)->text(), "Potvrzení o zdanitelných příjmech");

    const auto preview = [&](int row) {
        group.list()->setCurrentRow(row);
        group.choose_row(row);
        auto* show = group.embedded()->findChild<QPushButton*>("btNahled");
        return test::preview_text_of([&] { show->click(); });
    };
    const QString request = preview(3);
    EXPECT_TRUE(request.contains("Dvořák")) << request.toStdString();
    EXPECT_TRUE(request.contains("8001011234")) << request.toStdString();

    group.list()->setCurrentRow(0);
    group.choose_row(0);
    group.embedded()->findChild<QPushButton*>("btNahled")->click();
    EXPECT_TRUE(install.told.contains("Neexistují zatím žádné zpracované mzdy")) << install.told.join('\n').toStdString();

    db.createTable(month_table_layout("Listin", 2));
    db.exec("INSERT INTO Listin02 (Mesic, Cislo_pracovnika, Modul, Hodnota, Poznamka) VALUES (2, 4, 2, 41000, ''),"
            " (2, 4, 9, 3580, 'zálohová')");
    const QString certificate = preview(0);
    EXPECT_TRUE(certificate.contains("41 000,00")) << certificate.toStdString();
    EXPECT_TRUE(certificate.contains("3 580,00")) << certificate.toStdString();
}

// The sickness compensations of the current card, or of everyone with each employee on a page of
// its own, over the chosen months; a firm name with an apostrophe prints as typed.
TEST(EmployeeDocumentsWindow, SicknessCompensationsOfOneOrEveryone) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    store::Database(install.firm.ledgerFolder()).exec("UPDATE Setup SET Adr1 = 'Farma U Nováků'' s.r.o.'");
    store::Database db(install.firm.payrollFolder());
    db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (4, 'Dvořák', 'Karel'), (5, 'Malá', 'Eva')");
    db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Mesic, Cislo_dokladu, Trvani_od, Trvani_do, Celkova_nahrada) VALUES"
            " (4, 3, 'N1', '2026-03-02', '2026-03-06', 2450.5), (4, 7, 'N2', '2026-07-01', '2026-07-03', 900),"
            " (5, 3, 'N3', '2026-03-10', '2026-03-12', 1200), (0, 3, 'X', NULL, NULL, 1)");
    const auto records = sickness_compensation_records(db, 4, 1, 6);
    EXPECT_EQ(records->row_count(), 1) << "the employee's months 1-6 only";

    EmployeeListWindow list;
    list.load(main.session());
    OutputGroupWindow& group = list.documentsWindow();
    group.prepare(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
    group.list()->setCurrentRow(4);
    group.choose_row(4);
    QWidget* window = group.embedded();
    ASSERT_EQ(window->objectName(), "TForm123");
    auto* show = window->findChild<QPushButton*>("btNahled");
    const QString one = test::preview_text_of([&] { show->click(); });
    EXPECT_TRUE(one.contains("Farma U Nováků' s.r.o.")) << one.toStdString();
    EXPECT_TRUE(one.contains("N1") && one.contains("N2") && one.contains("2 450,50")) << one.toStdString();
    EXPECT_FALSE(one.contains("N3")) << "only the current card";

    auto* everyone = window->findChild<QCheckBox*>("scVsechny");
    auto* apart = window->findChild<QCheckBox*>("scSamostatneStrany");
    EXPECT_TRUE(apart->isHidden());
    everyone->setChecked(true);
    apart->setChecked(true);
    const QString all = test::preview_text_of([&] { show->click(); });
    EXPECT_TRUE(all.contains("N3") && !all.contains("|X|")) << all.toStdString();
    EXPECT_EQ(all.count("PŘEHLED  NÁHRAD  ZA  PRACOVNÍ  NESCHOPNOST"), 2) << "a page and its heading per employee";
    everyone->setChecked(false);
    EXPECT_FALSE(apart->isChecked()) << "cleared with all records";
    window->findChild<QLineEdit*>("edMesicOd")->clear();
    install.told.clear();
    show->click();
    EXPECT_EQ(install.told.value(0), "Zadejte rozsah měsíců od 1 do 12.");
}
