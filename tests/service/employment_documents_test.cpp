#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "service/core/employment_documents/employment_document_data.h"
#include "service/windows/employment_documents/employment_documents_window.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/kv_edit.h"
#include "support/firm_fixture.h"
#include "support/preview_text.h"
#include "support/temp_folder.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;

namespace {

struct DocumentsFirm {
    test::TempFolder temp;
    test::FirmFixture firm{temp, QStringLiteral("FIRMA25")};
    store::Database db{firm.payrollFolder()};
    DocumentsFirm() {
        payroll::create_missing_payroll_tables(db);
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, Titul, Ulice, PSC, Bydliste, narozen, rc, pomer_od,"
                " Staly_plat, Os_oh_2) VALUES"
                " (7, 'Nováková', 'Jana', 'Ing.', '', '500 03', 'Hradec Králové', '1980-01-05', '805105/1234',"
                "  '2025-03-01', 25000, 1500),"
                " (12, 'Malý', 'Petr', '', 'Polní 12', '', 'Lhota', NULL, '', NULL, 0, 0),"
                " (30, 'Bod12', 'Eva', '', '', '', '', NULL, '', NULL, 0, 0)");
    }
};

} // namespace

TEST(EmploymentDocuments, AddressAndSalaryComponentsFromTheCard) {
    EXPECT_EQ(document_address("", "500 03", "Hradec Králové"), " 500 03 Hradec Králové");
    EXPECT_EQ(document_address("Polní 12", "", "Lhota"), "Polní 12 Lhota");
    EXPECT_EQ(document_address("Polní 12", "500 03", "Lhota"), "Polní 12, 500 03 Lhota");
    DocumentsFirm f;
    EXPECT_EQ(supplement_names(f.firm.payrollFolder())[1], "???");  // no control record
    payroll::PayrollSettingsRecord record = payroll::PayrollSettingsRecord::new_for_year(2025, f.temp.path());
    record.evaluation_texts[1] = "za vedení";
    record.save(payroll::payroll_settings_path(f.firm.payrollFolder()));
    const auto names = supplement_names(f.firm.payrollFolder());
    EXPECT_EQ(names[1], "za vedení");
    store::Query q = f.db.query("SELECT * FROM Os_karty WHERE Cislo = 7");
    ASSERT_TRUE(q.next());
    const QList<SalaryComponent> lines = salary_components(q.record(), names);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].label, "základní plat");
    EXPECT_EQ(lines[0].amount, "25 000,00 Kč");
    EXPECT_EQ(lines[1].label, "za vedení");
    EXPECT_EQ(lines[1].amount, "1 500,00 Kč");
    const DocumentTexts texts = card_document_texts(q.record());
    EXPECT_EQ(texts.value("Edit11"), "Nováková Jana, Ing.");
    EXPECT_EQ(texts.value("Edit13"), "5.1.1980");
    EXPECT_EQ(texts.value("Edit21"), "1.3.2025");
}

TEST(EmploymentDocumentsWindow, PicksTheEmployeeAndPreviewsTheSalaryAssessment) {
    DocumentsFirm f;
    EmploymentDocumentsWindow window;
    window.open(f.firm.payrollFolder());
    window.show();
    ASSERT_EQ(window.grid()->rowCount(), 3);
    auto* filter = window.findChild<TkvEdit*>("scFiltr");
    filter->setText("12");
    window.findChild<QPushButton*>("btFiltrovat")->click();
    ASSERT_EQ(window.grid()->rowCount(), 2);  // number 12 and a name holding 12
    window.findChild<QPushButton*>("btVse")->click();
    ASSERT_EQ(window.grid()->rowCount(), 3);
    EXPECT_EQ(window.grid()->currentRow(), 1);  // back on the card chosen before
    window.grid()->setCurrentCell(0, 0);
    EXPECT_EQ(window.texts().value("Edit11"), "Nováková Jana, Ing.");
    EXPECT_EQ(window.texts().value("Edit12"), " 500 03 Hradec Králové");

    auto* hours = window.findChild<TkvEdit*>("Edit54");
    test::type_keys(hours, "1,5");
    EXPECT_EQ(hours->text(), "1.5");
    window.findChild<TkvEdit*>("Edit16")->setText("Obec Lhota");
    window.pages()->setCurrentIndex(3);
    const QString text = test::preview_text_of([&] { window.findChild<QPushButton*>("Button1")->click(); });
    EXPECT_TRUE(text.contains("PLATOVÝ  VÝMĚR|")) << text.toStdString();
    EXPECT_TRUE(text.contains("Obec Lhota|")) << text.toStdString();
    EXPECT_TRUE(text.contains("základní plat|25 000,00 Kč|???|1 500,00 Kč|"));
    EXPECT_TRUE(text.contains("1.5|"));

    window.pages()->setCurrentIndex(0);
    const QString contract = test::preview_text_of([&] { window.findChild<QPushButton*>("Button1")->click(); });
    EXPECT_TRUE(contract.contains("PRACOVNÍ  SMLOUVA|"));
    EXPECT_TRUE(contract.contains("Nováková Jana, Ing.|"));
    EXPECT_FALSE(contract.contains("základní plat"));
}
