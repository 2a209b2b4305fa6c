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
    ASSERT_EQ(group.list()->count(), 4);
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
