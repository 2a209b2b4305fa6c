#include "payroll/core/annual_tax/annual_tax_corrections.h"
#include "payroll/core/annual_tax/annual_tax_prints.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/annual_tax/annual_tax_window.h"
#include "platform/report/report_template.h"
#include "platform/store/database.h"
#include "printed_text.h"
#include "shared/ui_helpers.h"
#include "support/checkout_paths.h"
#include "support/temp_folder.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A payroll folder of 2026 where employees 5 and 8 ask for the settlement and 9 does not; only 5
// was paid: 30 000 a month all year with advances of 1 930 and the taxpayer credit.
struct SettlementFirm {
    SettlementFirm() {
        found_payroll_folder(temp.path(), 2026, QStringLiteral("/"));
        session.year = 2026;
        session.payroll_folder = temp.path();
        store::Database db(temp.path());
        for (auto [number, name, ticked] : {std::tuple{5, "Novák", true}, {8, "Svobodová", true}, {9, "Dvořák", false}})
            db.insert("Os_karty", {{"Cislo", number}, {"Prijmeni", QString::fromUtf8(name)}, {"Jmeno", "Jana"},
                                   {"rc", QString("8001%1/0000").arg(number)}, {"Ulice", "Polní 3"},
                                   {"Bydliste", "Lhota"}, {"PSC", "500 03"}, {"Rocni_zuctovani", ticked}});
        for (int month = 1; month <= 12; ++month) {
            db.createTable(month_table_layout("Listin", month));
            const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Hodnota, Poznamka)"
                                           " VALUES (?, 5, ?, ?, ?)").arg(pay_list_table(month));
            db.exec(insert, {month, 2, 30000, ""});
            db.exec(insert, {month, 9, 1930, "zálohová"});
            db.exec(insert, {month, 66, 2570, ""});
        }
        messages = payroll_messages();
        payroll_messages().inform = [this](const QString& text) { told << text; };
    }
    ~SettlementFirm() { payroll_messages() = messages; }
    int card(int number) {
        return store::Database(temp.path()).scalar("SELECT Pocitadlo FROM Os_karty WHERE Cislo = ?", {number}).toInt();
    }

    test::TempFolder temp;
    PayrollSession session;
    QStringList told;
    PayrollMessages messages;
};

} // namespace

TEST(AnnualTaxWindow, WithoutATickedCardItDoesNotOpen) {
    SettlementFirm f;
    store::Database(f.temp.path()).exec("UPDATE Os_karty SET Rocni_zuctovani = 0");
    AnnualTaxWindow window;
    EXPECT_FALSE(window.prepare(f.session));
    ASSERT_EQ(f.told.size(), 1);
    EXPECT_TRUE(f.told[0].startsWith("Není žádný pracovník se zaškrtnutým ročním zúčtováním."));
}

// The clerk walks the list by keys, corrects a line, and the total follows at once and is kept.
TEST(AnnualTaxWindow, ACorrectionTypedIsStoredAndTheTotalFollows) {
    SettlementFirm f;
    AnnualTaxWindow window;
    ASSERT_TRUE(window.prepare(f.session));
    test::show_active(&window);
    QTableWidget* grid = window.employeeGrid();
    ASSERT_EQ(grid->rowCount(), 2);
    // 360 000 → 54 000 − 30 840 = 23 160 against 23 160 withheld.
    EXPECT_EQ(window.foundText(1), "360 000,00");
    EXPECT_EQ(window.totalText(19), "23 160,00");
    EXPECT_EQ(window.totalText(21), "0,00");

    test::press_key(grid, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window.correctionBox(1));
    window.correctionBox(4)->setFocus();
    test::type_keys(window.correctionBox(4), "10000");
    test::press_key(window.correctionBox(4), Qt::Key_Tab);
    // Gifts of 10 000: 350 000 → 52 500 − 30 840 = 21 660, 1 500 back.
    EXPECT_EQ(window.totalText(4), "10 000,00");
    EXPECT_EQ(window.totalText(21), "1 500,00");
    store::Database db(f.temp.path());
    EXPECT_EQ(load_annual_corrections(db, 2026, f.card(5)).values[4], 10000);

    test::press_key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(window.isVisible()) << "Esc from the lines only returns to the list";

    // The next employee had no pay: zeros, never the figures just shown.
    test::press_key(grid, Qt::Key_Down);
    EXPECT_EQ(window.foundText(1), "0,00");
    EXPECT_EQ(window.totalText(4), "0,00");
    EXPECT_EQ(window.correctionBox(4)->text(), "0");
    test::press_key(grid, Qt::Key_Up);
    EXPECT_EQ(window.correctionBox(4)->text(), "10000");
}

// The form prints each employee of the range on a page of their own with their own lines; the
// recapitulation sums them. Both through the shipped templates.
TEST(AnnualTaxWindow, FormAndRecapitulationPrintEachEmployeesOwnLines) {
    SettlementFirm f;
    store::Database db(f.temp.path());
    prepare_annual_corrections(db, 2026);
    store_annual_correction(db, 2026, f.card(8), 1, 120000);  // income from an earlier employer
    const auto employees = annual_tax_employees(db);
    ASSERT_EQ(employees.size(), 2u);
    EXPECT_EQ(annual_tax_employees(db, 8, 8).size(), 1u);

    const report::DataSources form = annual_tax_form_sources(db, 2026, employees, f.session.statutory, QDate(2027, 2, 10));
    EXPECT_EQ(form.dataset("radky")->row_count(), 2 * 33);
    const QString text = test::printed_text(
        f.temp, report::load_template(test::shipped_data("sablony/mz_vypocet_dane_a_danoveho_zvyhodneni_rozsah.mrt")), form);
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Novák Jana")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("360 000")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("Svobodová Jana")) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains("120 000")) << pages[1].toStdString();
    EXPECT_FALSE(pages[1].contains("360 000")) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains("10.2.2027"));

    const report::DataSources recap = annual_tax_recap_sources(db, 2026, employees, f.session.statutory, QDate(2027, 2, 10));
    const QString recapText = test::printed_text(
        f.temp, report::load_template(test::shipped_data("sablony/mz_rekapitulace_dane_a_danoveho_zvyhodneni.mrt")), recap);
    // Tax 54 000 and 18 000 (120 000 → 18 000, under the credit so nothing to pay).
    EXPECT_TRUE(recapText.contains("54 000")) << recapText.toStdString();
    EXPECT_TRUE(recapText.contains("72 000")) << recapText.toStdString();
    EXPECT_TRUE(recapText.contains("konec tisku"));
}

// The spouse credit is claimed by months, or by the child's date of birth that gives them; the
// housing interest by the months of paying and the date of the housing need. All kept.
TEST(AnnualTaxWindow, SpouseMonthsFromTheChildsBirthAndInterestMonthsAreTypedAndKept) {
    SettlementFirm f;
    AnnualTaxWindow window;
    ASSERT_TRUE(window.prepare(f.session));
    test::show_active(&window);
    EXPECT_EQ(window.correctionBox(slot::SpouseCredit), nullptr) << "no amount is typed for the spouse";
    auto* birth = window.findChild<QLineEdit*>("scNarozeniDitete");
    auto* months = window.findChild<QLineEdit*>("scManzelMesice");
    ASSERT_TRUE(birth && months);

    birth->setFocus();
    test::type_keys(birth, "31.2.2023");
    test::press_key(birth, Qt::Key_Tab);
    ASSERT_EQ(f.told.size(), 1);
    EXPECT_TRUE(f.told[0].contains("31.2.2023")) << f.told[0].toStdString();
    EXPECT_EQ(window.totalText(slot::SpouseCredit), "0,00");

    // Three on 15. 5. 2026: January to May, 5 × 2 070.
    birth->selectAll();
    test::type_keys(birth, "15.5.2023");
    test::press_key(birth, Qt::Key_Tab);
    EXPECT_EQ(months->text(), "5");
    EXPECT_EQ(window.totalText(slot::SpouseCredit), "10 350,00");
    EXPECT_EQ(window.totalText(21), "10 350,00");

    // 200 000 of interest paid for six months on a need of 2022: 75 000 counts.
    auto* interestMonths = window.findChild<QLineEdit*>("scUrokyMesice");
    ASSERT_TRUE(interestMonths);
    window.correctionBox(slot::Interest)->setFocus();
    test::type_keys(window.correctionBox(slot::Interest), "200000");
    test::press_key(window.correctionBox(slot::Interest), Qt::Key_Tab);
    EXPECT_EQ(window.totalText(slot::Interest), "150 000,00");
    interestMonths->setFocus();
    interestMonths->selectAll();
    test::type_keys(interestMonths, "6");
    test::press_key(interestMonths, Qt::Key_Tab);
    EXPECT_EQ(window.totalText(slot::Interest), "75 000,00");

    store::Database db(f.temp.path());
    const AnnualCorrections kept = load_annual_corrections(db, 2026, f.card(5));
    EXPECT_EQ(kept.spouse.months, 5);
    EXPECT_EQ(kept.interest.months, 6);
    EXPECT_FALSE(kept.interest.need_before_2021);
}

// One month's pay and a year's housing interest: the deductions take the base to nothing, and the
// line of the base shows 0, never a negative base.
TEST(AnnualTaxWindow, TheBaseLessDeductionsNeverShowsBelowZero) {
    SettlementFirm f;
    AnnualTaxWindow window;
    ASSERT_TRUE(window.prepare(f.session));
    test::show_active(&window);
    test::press_key(window.employeeGrid(), Qt::Key_Down);  // Svobodová, who had no pay here
    window.correctionBox(slot::Income)->setFocus();
    test::type_keys(window.correctionBox(slot::Income), "36000");
    test::press_key(window.correctionBox(slot::Income), Qt::Key_Tab);
    window.correctionBox(slot::Interest)->setFocus();
    test::type_keys(window.correctionBox(slot::Interest), "60000");
    test::press_key(window.correctionBox(slot::Interest), Qt::Key_Tab);
    EXPECT_EQ(window.totalText(slot::Deductions), "60 000,00");
    EXPECT_EQ(window.totalText(slot::RoundedBase), "0,00");
    EXPECT_EQ(window.totalText(slot::Tax), "0,00");
}
