#include "window_children.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/control/auxiliary_options_record.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/control/pension_fund_record.h"
#include "payroll/windows/outputs/remittances_summary_window.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/widgets/program_frame.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"
#include "support/test_scope.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

using morvel::test::child;

namespace {

// January's pay of one employee with 20 000 Kč of wages, computed through the net-pay window.
void compute_january(PayrollMainWindow& window, const QString& folder) {
    store::Database db(folder);
    db.insert(QStringLiteral("Os_karty"), {{"Cislo", 7}, {"Prijmeni", "Malá"}, {"Jmeno", "Eva"}, {"Jake_socialni", 1},
                                          {"Jake_zdravotni", 1}, {"Jaka_dan", 1}, {"Podepsal_prohlaseni", true},
                                          {"Odp_poplatnik", 2570}, {"tpd", 40}, {"Zamestnanec", true}, {"Volit_1", 4}});
    GrossWageRow row;
    row.month = 1;
    row.employee = 7;
    row.module = 1;
    row.column = 1;
    row.amount = 20000;
    ensure_gross_wage_table(db, 1);
    stamp_employee(db, row);
    append_gross_wage_row(db, row);
    window.session().selected_month = 1;
    test::on_next_modal([](QWidget* modal) {
        child<QPushButton>(modal, "Button2")->click();
        child<QPushButton>(modal, "btZpet")->click();
    });
    window.runAction(QStringLiteral("acVypocetVyplat"));
}

} // namespace

TEST(MonthlyOutputsWindow, PrintsTheMonthAndRefusesAPastedAspect) {
    test::PayrollInstall install;
    QFile::copy(test::shipped_data(QStringLiteral("sablony/mz_rozpis_hrubych_mezd.mrt")),
                install.temp.file(QStringLiteral("sablony/mz_rozpis_hrubych_mezd.mrt")));
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());

    QString pasted_told, list, slips, cash, taxes, gross, breakdown, worked, no_choice, no_insurer, state, first_aspect;
    int page_after_keys = -1;
    QString focus_after_enter;
    test::on_next_modal([&](QWidget* hub) {
        state = child<QWidget>(hub, "lbZpracovano")->property("text").toString();
        first_aspect = child<QLabel>(hub, "lbVolit1")->text();
        auto* tree = child<QTreeWidget>(hub, "TreeView1");
        tree->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(tree, Qt::Key_Down);
        page_after_keys = child<QStackedWidget>(hub, "PageControl1")->currentIndex() + 1;
        QTest::keyClick(tree, Qt::Key_Return);
        focus_after_enter = hub->focusWidget() ? hub->focusWidget()->objectName() : QString();

        // Pasted text passes the digits-only keys; the output refuses it and nothing is printed.
        child<QLineEdit>(hub, "Edit11")->setText(QStringLiteral("4) or (1=1"));
        install.told.clear();
        child<QPushButton>(hub, "Button7")->click();
        pasted_told = install.told.value(0);
        child<QLineEdit>(hub, "Edit11")->setText(QStringLiteral("4"));

        list = test::preview_text_of([&] { child<QPushButton>(hub, "Button7")->click(); });
        slips = test::preview_text_of([&] { child<QPushButton>(hub, "Button8")->click(); });
        cash = test::preview_text_of([&] { child<QPushButton>(hub, "Button11")->click(); });
        taxes = test::preview_text_of([&] { child<QPushButton>(hub, "Button6")->click(); });
        gross = test::preview_text_of([&] { child<QPushButton>(hub, "Button5")->click(); });
        breakdown = test::preview_text_of([&] { child<QPushButton>(hub, "btNovaSestava")->click(); });
        worked = test::preview_text_of([&] { child<QPushButton>(hub, "Button18")->click(); });
        child<QCheckBox>(hub, "CheckBox4")->setChecked(false);
        install.told.clear();
        child<QPushButton>(hub, "Button12")->click();
        no_choice = install.told.value(0);
        child<QCheckBox>(hub, "CheckBox4")->setChecked(true);
        install.told.clear();
        child<QPushButton>(hub, "Button23")->click();
        no_insurer = install.told.value(0);
        child<QRadioButton>(hub, "RadioButton8")->setChecked(true);
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));

    EXPECT_TRUE(state.startsWith(QStringLiteral("Výplaty za leden 2026 zpracovány"))) << state.toStdString();
    EXPECT_EQ(first_aspect, QStringLiteral("Volitelné hledisko 1")); // a name never given is no label
    EXPECT_EQ(page_after_keys, 4);
    EXPECT_EQ(focus_after_enter, QStringLiteral("RadioButton9"));  // Enter on the list goes into the page
    EXPECT_EQ(pasted_told, QStringLiteral("Volitelné hledisko 1 musí být celé číslo bez znaménka."));
    EXPECT_TRUE(list.contains(QStringLiteral("VÝPLATNÍ  LISTINA  -  leden 2026"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("V1: 4")));
    EXPECT_TRUE(list.contains(QStringLiteral("17 250,00")));
    EXPECT_TRUE(slips.contains(QRegularExpression(QStringLiteral("čistá mzda\\|+17 250,00\\|17 250,00")))) << slips.toStdString();
    EXPECT_TRUE(slips.contains(QStringLiteral("- sociální pojištění:|4 960,00")));
    EXPECT_TRUE(cash.contains(QStringLiteral("17 250"))) << cash.toStdString();
    EXPECT_TRUE(taxes.contains(QStringLiteral("DAŇOVÝ  PROTOKOL  -  leden 2026|"))) << taxes.toStdString();
    EXPECT_TRUE(taxes.contains(QStringLiteral("hrubá: 20000|")));
    EXPECT_EQ(no_insurer, QStringLiteral("Nezadali jste číslo zdravotní pojišťovny."));
    EXPECT_TRUE(gross.contains(QStringLiteral("PŘEHLED  HRUBÝCH  MEZD  za období leden 2026|"))) << gross.toStdString();
    EXPECT_TRUE(gross.contains(QStringLiteral("|20 000,00|")));
    EXPECT_TRUE(breakdown.contains(QStringLiteral("ROZPIS  HRUBÝCH  MEZD  -  měsíc 1/2026|"))) << breakdown.toStdString();
    EXPECT_TRUE(breakdown.contains(QStringLiteral("|20 000|")));
    EXPECT_TRUE(worked.contains(QStringLiteral("DENNÍ  ODPRACOVANÁ  DOBA  -  leden 2026|"))) << worked.toStdString();
    EXPECT_EQ(no_choice, QStringLiteral("Nezadali jste žádnou volbu - není co zpracovat."));
    // The page options go back into rid_pom.idx when the hub closes.
    EXPECT_EQ(AuxiliaryOptionsRecord::load_or_defaults(auxiliary_options_path(install.firm.payrollFolder())).payslip_choice, 4);
}

TEST(MonthlyOutputsWindow, MonthCheckNamesTheMissingTables) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    window.session().selected_month = 2;
    test::on_next_modal([&](QWidget* hub) {
        child<QPushButton>(hub, "Button7")->click();
        child<QPushButton>(hub, "btZpet")->click();
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));
    EXPECT_EQ(install.told.value(0), QStringLiteral("Chod nelze spustit, protože:\n- nebyl nalezen soubor \"HRUBE02.DB\"\n"
                                                    "- nebyl nalezen soubor \"LISTIN02.DB\""));
}

// The pages' optional numbers (the aspects on the pay slips, the banknote limit, the insurer)
// are read when their output runs and checked there: left empty by Tab or Shift+Tab, no word.
TEST(MonthlyOutputsWindow, ThePagesOptionalNumbersAreLeftEmptyWithoutAWord) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    QStringList held{QStringLiteral("not opened")};
    test::on_next_modal([&](QWidget* hub) {
        held = test::held_when_left_empty(hub, {"Edit51", "Edit52", "Edit53", "Edit31", "Edit32", "Edit61"});
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));
    EXPECT_EQ(held, QStringList{});
}

TEST(MonthlyOutputsWindow, ControlPrintsAndThePensionFundOutput) {
    test::PayrollInstall install;
    QFile::copy(test::shipped_data(QStringLiteral("sablony/mz_cerpani_dovolene.mrt")),
                install.temp.file(QStringLiteral("sablony/mz_cerpani_dovolene.mrt")));
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());

    QString grid, salaries, health, holiday, no_percent;
    test::on_next_modal([&](QWidget* hub) {
        grid = test::preview_text_of([&] { child<QPushButton>(hub, "Button21")->click(); });
        salaries = test::preview_text_of([&] { child<QPushButton>(hub, "Button16")->click(); });
        health = test::preview_text_of([&] { child<QPushButton>(hub, "Button24")->click(); });
        holiday = test::preview_text_of([&] { child<QPushButton>(hub, "Button22")->click(); });
        child<QLineEdit>(hub, "Edit42")->clear();
        install.told.clear();
        child<QPushButton>(hub, "Button19")->click();
        no_percent = install.told.value(0);
        child<QPushButton>(hub, "btZpet")->click();
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));
    EXPECT_TRUE(grid.contains(QStringLiteral("RASTR  PRO  DOCHÁZKU  leden 2026"))) << grid.toStdString();
    EXPECT_TRUE(grid.contains(QStringLiteral("7  -  Malá  -  Eva")));
    EXPECT_TRUE(salaries.contains(QStringLiteral("PŘEHLED  STÁLÝCH  PLATŮ  -  leden 2026"))) << salaries.toStdString();
    EXPECT_TRUE(health.contains(QStringLiteral("MINIMÁLNÍ  ODVODY  ZDRAVOTNÍHO  POJIŠTĚNÍ  -  leden 2026")));
    EXPECT_TRUE(holiday.contains(QStringLiteral("ČERPÁNÍ  DOVOLENÉ  -  měsíc 1/2026"))) << holiday.toStdString();
    EXPECT_EQ(no_percent, QStringLiteral("Není zadané procento pro zdanění penzijního příspěvku."));
}

TEST(PaymentOrdersWindow, GathersTheChosenItemsOfTheHubsMonthOrListsWhatIsMissing) {
    test::PayrollInstall install;
    BankRecord bank = BankRecord::load_or_defaults(bank_record_path(install.firm.payrollFolder()));
    bank.payees[0] = {"2726511", "0710", "IČO", "1011", ""};  // social insurance known, taxes not
    bank.save(bank_record_path(install.firm.payrollFolder()));
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());

    QStringList items, errors_with_tax, payments;
    QString month, total_with_tax, total, nothing_chosen;
    bool errors_hidden_after = false, closed_by_esc = false;
    test::on_next_modal([&](QWidget* hub) {
        test::on_modal_named(QStringLiteral("TForm41"), [&](QWidget* orders) {
            auto* list = child<QListWidget>(orders, "ListBox1");
            auto* gather = child<QPushButton>(orders, "btSestavit");
            month = child<QLabel>(orders, "lbMesic")->text();
            install.told.clear();
            gather->click();
            nothing_chosen = install.told.value(0);

            list->setFocus();
            QTest::keyClick(list, Qt::Key_Space);  // social insurance
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);  // income tax
            for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
            gather->click();
            for (int i = 0; i < child<QListWidget>(orders, "ListBox2")->count(); ++i)
                errors_with_tax << child<QListWidget>(orders, "ListBox2")->item(i)->text();
            total_with_tax = child<QLabel>(orders, "lbCelkem")->text();

            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);  // income tax left out again
            gather->click();
            errors_hidden_after = child<QListWidget>(orders, "ListBox2")->isHidden();
            for (int i = 0; i < child<QListWidget>(orders, "ListBox11")->count(); ++i)
                payments << child<QListWidget>(orders, "ListBox11")->item(i)->text();
            total = child<QLabel>(orders, "lbCelkem")->text();
            QTest::keyClick(list, Qt::Key_Escape);
            closed_by_esc = !orders->isVisible();
        });
        child<QPushButton>(hub, "Button14")->click();
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));

    EXPECT_EQ(month, QStringLiteral("Měsíc: 01"));
    EXPECT_EQ(nothing_chosen, QStringLiteral("Nevybrali jste žádnou položku pro tisk bankovního příkazu."));
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items[0], QStringLiteral("sociální pojištění").leftJustified(40) + "ANO");
    EXPECT_EQ(items[1], QStringLiteral("zdravotní pojištění").leftJustified(40) + "ne ");
    EXPECT_EQ(items[2], QStringLiteral("daň z příjmu").leftJustified(40) + "ANO");
    // One missing payee is enough to produce no payment at all.
    EXPECT_EQ(errors_with_tax, QStringList({"Není zadaný účet pro odvod zálohové daně."}));
    EXPECT_EQ(total_with_tax, QStringLiteral("Platby nelze sestavit, chybí údaje uvedené níže."));
    EXPECT_TRUE(errors_hidden_after);
    // 24.8 % of 20 000 for the employer and 7.1 % withheld, to the firm's own variable symbol.
    ASSERT_EQ(payments.size(), 1);
    EXPECT_TRUE(payments[0].startsWith(QStringLiteral("2726511")) && payments[0].contains(QStringLiteral("/0710")))
        << payments[0].toStdString();
    EXPECT_TRUE(payments[0].contains(QStringLiteral("6 380,00"))) << payments[0].toStdString();
    EXPECT_EQ(total, QStringLiteral("Celková suma odeslaných plateb činí 6 380,00 Kč."));
    EXPECT_TRUE(closed_by_esc);
}

TEST(BankOrderSetupWindow, KeepsTheTypedPayeesWithTheirRoomsAndClearsARowWithoutAccount) {
    test::PayrollInstall install;
    BankRecord bank = BankRecord::load_or_defaults(bank_record_path(install.firm.payrollFolder()));
    bank.payees[3] = {"19-123", "0800", "1", "0558", "7"};
    bank.save(bank_record_path(install.firm.payrollFolder()));
    PayrollMainWindow window(install.programPath());

    QString typed_code;
    test::on_next_modal([&](QWidget* hub) {
        test::on_next_modal([&](QWidget* setup) {
            auto* grid = child<QTableWidget>(setup, "StringGrid1");
            grid->setFocus();
            // A prefixed account of 17 characters and more symbols than the rooms take.
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClicks(grid->focusWidget(), QStringLiteral("123456-1234567890"));
            QTest::keyClick(grid->focusWidget(), Qt::Key_Return);
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClicks(grid->focusWidget(), QStringLiteral("07a10x5"));
            typed_code = qobject_cast<QLineEdit*>(grid->focusWidget())->text();
            QTest::keyClick(grid->focusWidget(), Qt::Key_Return);
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClicks(grid->focusWidget(), QStringLiteral("123456789012"));
            QTest::keyClick(grid->focusWidget(), Qt::Key_Return);

            grid->item(3, 0)->setText(QString());  // union dues no longer sent
            QTest::keyClick(setup, Qt::Key_Escape);
        });
        child<QPushButton>(hub, "Button13")->click();
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));

    EXPECT_EQ(typed_code, QStringLiteral("0710"));
    const BankRecord kept = BankRecord::load_or_defaults(bank_record_path(install.firm.payrollFolder()));
    EXPECT_EQ(kept.payees[0].account, QStringLiteral("123456-1234567890"));
    EXPECT_EQ(kept.payees[0].bank_code, QStringLiteral("0710"));
    EXPECT_EQ(kept.payees[0].variable, QStringLiteral("1234567890"));
    for (const QString& part : {kept.payees[3].account, kept.payees[3].bank_code, kept.payees[3].variable,
                                kept.payees[3].constant, kept.payees[3].specific})
        EXPECT_TRUE(part.isEmpty()) << part.toStdString();
}

TEST(PaymentOrdersWindow, PrintsTheOrderOnlyWithThePayersEntriesAndKeepsThePagesForTheNextOpening) {
    test::PayrollInstall install;
    BankRecord bank = BankRecord::load_or_defaults(bank_record_path(install.firm.payrollFolder()));
    bank.payees[0] = {"2726511", "0710", "IČO", "1011", ""};
    bank.save(bank_record_path(install.firm.payrollFolder()));
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());

    QString refused_focus, printed, reopened_page, reopened_account, typed_due, created_on_entry;
    QStringList told_before, told_after;
    bool key_part_masked = false;
    test::on_next_modal([&](QWidget* hub) {
        test::on_modal_named(QStringLiteral("TForm41"), [&](QWidget* orders) {
            auto* list = child<QListWidget>(orders, "ListBox1");
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Space);  // social insurance
            key_part_masked = child<QLineEdit>(orders, "Edit67")->echoMode() == QLineEdit::Password;
            child<QTabWidget>(orders, "PageControl1")->setCurrentIndex(0);
            install.told.clear();
            child<QPushButton>(orders, "Button2")->click();
            told_before = install.told;
            refused_focus = orders->focusWidget() ? orders->focusWidget()->objectName() : QString();
            auto* due = child<QLineEdit>(orders, "Edit5");
            due->clear();
            QTest::keyClicks(due, QStringLiteral("15,2,2026"));
            typed_due = due->text();
            child<QTabWidget>(orders, "PageControl1")->setCurrentIndex(2);
            QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(child<QLineEdit>(orders, "Edit61"), &entered);
            created_on_entry = child<QLineEdit>(orders, "Edit61")->text();
            child<QTabWidget>(orders, "PageControl1")->setCurrentIndex(0);
            QTest::keyClicks(child<QLineEdit>(orders, "Edit1"), QStringLiteral("19-2000145399"));
            QTest::keyClicks(child<QLineEdit>(orders, "Edit2"), QStringLiteral("08x00"));
            child<QLineEdit>(orders, "Edit3")->setText(QStringLiteral("Česká spořitelna"));
            child<QLineEdit>(orders, "Edit4")->setText(QStringLiteral("Tábor"));
            install.told.clear();
            printed = test::preview_text_of([&] { child<QPushButton>(orders, "Button2")->click(); });
            told_after = install.told;
            // A folder name longer than its room is cut as typed.
            QTest::keyClicks(child<QLineEdit>(orders, "Edit17"), QStringLiteral("123456-12345678901234567"));
            child<QTabWidget>(orders, "PageControl1")->setCurrentIndex(9);
            QTest::keyClick(orders, Qt::Key_Escape);
        });
        child<QPushButton>(hub, "Button14")->click();
        test::on_modal_named(QStringLiteral("TForm41"), [&](QWidget* orders) {
            reopened_page = child<QTabWidget>(orders, "PageControl1")->tabText(child<QTabWidget>(orders, "PageControl1")->currentIndex());
            reopened_account = child<QLineEdit>(orders, "Edit1")->text();
            QTest::keyClick(orders, Qt::Key_Escape);
        });
        child<QPushButton>(hub, "Button14")->click();
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));

    EXPECT_TRUE(key_part_masked);
    EXPECT_EQ(typed_due, QStringLiteral("15.2.2026"));
    EXPECT_EQ(created_on_entry, QDate::currentDate().toString(QStringLiteral("ddMM")));
    EXPECT_EQ(told_before, QStringList({"Nezadali jste číslo účtu plátce."}));
    EXPECT_EQ(refused_focus, QStringLiteral("Edit1"));
    EXPECT_EQ(told_after, QStringList({"Celková suma odeslaných plateb činí 6 380,00 Kč."}));
    EXPECT_TRUE(printed.contains(QStringLiteral("2726511"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("19-2000145399"))) << printed.toStdString();
    EXPECT_EQ(reopened_page, QStringLiteral("Zápis do knihy"));
    EXPECT_EQ(reopened_account, QStringLiteral("19-2000145399"));
    const BankRecord kept = BankRecord::load_or_defaults(bank_record_path(install.firm.payrollFolder()));
    EXPECT_EQ(kept.page, 21);
    EXPECT_EQ(kept.text("tisk_kod_banky"), QStringLiteral("0800"));
    EXPECT_EQ(kept.text("kb_z_uctu"), QStringLiteral("123456-1234567890123"));
}

TEST(PaymentOrdersWindow, EntersTheGatheredPaymentsIntoABookOnlyWhenNothingIsMissing) {
    test::PayrollInstall install;
    BankRecord bank = BankRecord::load_or_defaults(bank_record_path(install.firm.payrollFolder()));
    bank.payees[0] = {"2726511", "0710", "IČO", "1011", ""};
    bank.save(bank_record_path(install.firm.payrollFolder()));
    const QString invoicing_folder = install.firm.moduleFolder(QStringLiteral("Vuradur"));
    QDir().mkpath(invoicing_folder);
    store::Database(invoicing_folder).createTable(ledger::received_invoice_book_def(1));
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());

    QStringList told_missing, told_written, told_breakdown;
    int rows_after_missing = -1;
    test::on_next_modal([&](QWidget* hub) {
        test::on_modal_named(QStringLiteral("TForm41"), [&](QWidget* orders) {
            auto* list = child<QListWidget>(orders, "ListBox1");
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Space);  // social insurance
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Space);  // income tax, whose payee is missing
            install.told.clear();
            child<QPushButton>(orders, "Button10")->click();  // no deduction column chosen to break down
            told_breakdown = install.told;
            child<QTabWidget>(orders, "PageControl1")->setCurrentIndex(9);
            QTest::keyClicks(child<QLineEdit>(orders, "Edit41"), QStringLiteral("1"));
            QTest::keyClicks(child<QLineEdit>(orders, "Edit42"), QStringLiteral("150226"));
            install.told.clear();
            child<QPushButton>(orders, "Button11")->click();
            told_missing = install.told;
            rows_after_missing = store::Database(invoicing_folder).scalar(QStringLiteral("SELECT COUNT(*) FROM Kniha1")).toInt();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Space);  // income tax left out
            install.told.clear();
            child<QPushButton>(orders, "Button11")->click();
            told_written = install.told;
            QTest::keyClick(orders, Qt::Key_Escape);
        });
        child<QPushButton>(hub, "Button14")->click();
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));

    EXPECT_EQ(told_breakdown, QStringList({"Nevybrali jste žádnou položku pro rozpis."}));
    EXPECT_TRUE(told_missing.isEmpty()) << told_missing.join("|").toStdString();  // the error list shows instead
    EXPECT_EQ(rows_after_missing, 0);
    EXPECT_EQ(told_written, QStringList({"Celková suma zapsaných plateb činí 6 380,00 Kč.",
                                         "Počet zapsaných položek v knize faktur: 1"}));
    store::Database invoicing(invoicing_folder);
    store::Query q = invoicing.query(QStringLiteral("SELECT Cfa, Fakturovano, Za_co, Ucet FROM Kniha1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1000000);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 6380.0);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("sociální pojištění"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("2726511"));
}

TEST(PaymentOrdersWindow, PicksTheAccountToPayFromAmongTheFirmsOwnOfThePagesBank) {
    test::PayrollInstall install;
    const QString invoicing_folder = install.firm.moduleFolder(QStringLiteral("Vuradur"));
    QDir().mkpath(invoicing_folder);
    {
        store::Database invoicing(invoicing_folder);
        invoicing.createTable(invoicing::own_bank_accounts_table_def());
        invoicing.insert(QStringLiteral("Banka"), {{"Kod_banky", 800}, {"Ucet", "19-2000145399"}, {"Banka", "ČS"}});
        invoicing.insert(QStringLiteral("Banka"), {{"Kod_banky", 100}, {"Ucet", "27-1234567"}, {"Banka", "KB"}});
    }
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());

    QString kb_account, print_account, print_code, offered_on_print;
    QStringList told;
    test::on_next_modal([&](QWidget* hub) {
        test::on_modal_named(QStringLiteral("TForm41"), [&](QWidget* orders) {
            auto* pages = child<QTabWidget>(orders, "PageControl1");
            pages->setCurrentIndex(1);
            test::on_modal_named(QStringLiteral("TForm106"), [&](QWidget* picker) {
                QTest::keyClick(child<QTableWidget>(picker, "DBGrid1"), Qt::Key_Return);
            });
            child<QPushButton>(orders, "BitBtn22")->click();
            kb_account = child<QLineEdit>(orders, "Edit17")->text();
            pages->setCurrentIndex(0);
            test::on_modal_named(QStringLiteral("TForm106"), [&](QWidget* picker) {
                auto* grid = child<QTableWidget>(picker, "DBGrid1");
                offered_on_print = QString::number(grid->rowCount()) + ":" + grid->item(0, 1)->text();
                QTest::keyClick(grid, Qt::Key_Down);
                child<QPushButton>(picker, "BitBtn1a")->click();
            });
            child<QPushButton>(orders, "Button9")->click();
            print_account = child<QLineEdit>(orders, "Edit1")->text();
            print_code = child<QLineEdit>(orders, "Edit2")->text();
            install.told.clear();
            pages->setCurrentIndex(4);
            child<QPushButton>(orders, "BitBtn25")->click();  // no account at bank 0600
            told = install.told;
            QTest::keyClick(orders, Qt::Key_Escape);
        });
        child<QPushButton>(hub, "Button14")->click();
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));

    EXPECT_EQ(kb_account, QStringLiteral("27-1234567"));
    EXPECT_EQ(offered_on_print, QStringLiteral("2:0100"));  // all accounts, by bank code
    EXPECT_EQ(print_account, QStringLiteral("19-2000145399"));
    EXPECT_EQ(print_code, QStringLiteral("0800"));
    EXPECT_EQ(told, QStringList({"Soubor \"BANKA.DB\" neobsahuje žádný účet vedený u GE Capital Bank."}));
}

TEST(MonthlyOutputsWindow, RemittancesOfTheMonthFromTheTemplate) {
    test::PayrollInstall install;
    QFile::copy(test::shipped_data(QStringLiteral("sablony/mz_odvody.mrt")),
                install.temp.file(QStringLiteral("sablony/mz_odvody.mrt")));
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());

    QString january, no_february;
    test::on_next_modal([&](QWidget* hub) {
        auto* run = child<QPushButton>(hub, "BitBtn1");
        january = test::preview_text_of([&] {
            run->setFocus();
            QTest::keyClick(run, Qt::Key_Return);
        });
        child<QSpinBox>(hub, "scMesicChodu")->setValue(2);
        install.told.clear();
        run->click();
        no_february = install.told.value(0);
        child<QPushButton>(hub, "btZpet")->click();
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));
    EXPECT_TRUE(january.contains(QStringLiteral("ODVODY  Z  MEZD  -  měsíc 1/2026"))) << january.toStdString();
    // 20 000 Kč of wages: social 7.1 % and 24.8 %, health 4.5 % and 9 % of the same base; with the
    // advance tax of 430 the firm pays 9 510.
    for (const char* figure : {"|20 000|", "|1 420|", "|4 960|", "|900|", "|1 800|", "|2 700|", "|430,00|", "|9 510,00|"})
        EXPECT_TRUE(january.contains(QString::fromUtf8(figure))) << figure << january.toStdString();
    EXPECT_EQ(no_february, QStringLiteral("Čisté mzdy za únor 2026 nenalezeny."));
}

TEST(RemittancesSummaryWindow, ShowsTheMonthPreviewsItAndEscCloses) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());

    QString grand, preview;
    bool closed = false;
    RemittancesSummaryWindow summary(&window);
    QTimer::singleShot(0, [&] {
        grand = child<QLabel>(&summary, "lbCelkovyOdvod")->text();
        auto* print = child<QPushButton>(&summary, "btNahled");
        preview = test::preview_text_of([&] { QTest::keyClick(print, Qt::Key_Return); });
        QTest::keyClick(&summary, Qt::Key_Escape);
        closed = !summary.isVisible();
    });
    summary.open(window.session(), 1);
    // Tax 430, social 1 420 + 4 960, health 2 700 (a third up for the employee).
    EXPECT_EQ(grand, QStringLiteral("CELKOVÝ  ODVOD:   9 510,00"));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(preview.contains(QStringLiteral("Organizace odvede sociální pojištění ve výši|6 380,00"))) << preview.toStdString();
    EXPECT_TRUE(preview.contains(QStringLiteral("CELKOVÝ  ODVOD:|9 510,00")));
}

TEST(PensionFundWindow, WritesTheFundsFileFromTheHubAndKeepsTheEmployersData) {
    test::PayrollInstall install;
    // The file goes where the drive letter of the 30-character field points.
    const QString exports = install.temp.mkdir(QStringLiteral("export"));
    QFile ini(install.temp.file(QStringLiteral("Morvel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Jednotky]\nX=" + exports.toUtf8() + "\n");
    ini.close();
    PayrollMainWindow window(install.programPath());
    compute_january(window, install.firm.payrollFolder());
    store::Database(install.firm.payrollFolder())
        .insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", 7}, {"Prijmeni", "Malá"}, {"Jmeno", "Eva"},
                                             {"Modul", 10}, {"Sloupec", 14}, {"Hodnota", 400}, {"Poznamka", "PF pra: 51 - 99-88"}});

    QString period, refused, focus_after_refusal, page_after_refusal, written, missing_month;
    QString letters_typed;
    test::on_next_modal([&](QWidget* hub) {
        test::on_modal_named(QStringLiteral("TForm89"), [&](QWidget* fund) {
            period = child<QLabel>(fund, "lbObdobi")->text();
            auto* pages = child<QTabWidget>(fund, "PageControl1");
            pages->setCurrentIndex(1);
            auto type = [&](const char* edit, const QString& text) {
                auto* e = child<QLineEdit>(fund, edit);
                e->setFocus();
                QTest::keyClicks(e, text);
            };
            type("Edit1", QStringLiteral("12a345678"));  // the letter is refused
            letters_typed = child<QLineEdit>(fund, "Edit1")->text();
            type("Edit2", QStringLiteral("77"));
            child<QLineEdit>(fund, "Edit3")->setText(QStringLiteral("Farma Malá"));
            type("Edit4", QStringLiteral("50"));
            install.told.clear();
            QTest::keyClick(child<QPushButton>(fund, "Button2"), Qt::Key_Return);
            refused = install.told.value(0);
            focus_after_refusal = fund->focusWidget() ? fund->focusWidget()->objectName() : QString();
            child<QLineEdit>(fund, "Edit4")->setText(QStringLiteral("51"));
            type("Edit5", QStringLiteral("61858374"));
            child<QLineEdit>(fund, "Edit6")->setText(QStringLiteral("Penzijní fond Morava"));
            type("Edit7", QStringLiteral("3558"));
            type("Edit8", QStringLiteral("1"));
            type("Edit9", QStringLiteral("0"));
            type("Edit10", QStringLiteral("X:\\pf.txt"));
            // A fault of the print page brings that page forward.
            child<QPushButton>(fund, "Button3")->click();
            page_after_refusal = pages->currentWidget()->objectName();
            pages->setCurrentIndex(1);
            install.told.clear();
            QTest::keyClick(child<QPushButton>(fund, "Button2"), Qt::Key_Return);
            written = install.told.join(QLatin1Char('|'));
            QTest::keyClick(fund, Qt::Key_Escape);
        });
        child<QPushButton>(hub, "Button20")->click();
        child<QSpinBox>(hub, "scMesicChodu")->setValue(2);
        install.told.clear();
        child<QPushButton>(hub, "Button20")->click();
        missing_month = install.told.value(0);
        child<QPushButton>(hub, "btZpet")->click();
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));

    EXPECT_EQ(period, QStringLiteral("za měsíc  leden 2026"));
    EXPECT_EQ(letters_typed, QStringLiteral("12345678"));
    EXPECT_EQ(refused, QStringLiteral("Číslo penzijního fondu musí být v intervalu 51 až 99."));
    EXPECT_EQ(focus_after_refusal, QStringLiteral("Edit4"));
    EXPECT_EQ(page_after_refusal, QStringLiteral("tsSestava"));
    EXPECT_TRUE(written.startsWith(QStringLiteral("Textový soubor dle Vašeho zadání byl řádně vytvořen:"))) << written.toStdString();
    QFile file(exports + QStringLiteral("/pf.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QByteArray("S;12345678;77;Farma Mal\xe1;61858374;Penzijn\xed fond Morava;400.00;3558;1;0;202602;1;1\r"));
    EXPECT_TRUE(lines[1].startsWith("U;9988;")) << lines[1].constData();
    EXPECT_TRUE(lines[1].endsWith(";Mal\xe1;Eva;400.00;;\r"));
    // The employer's and the payment's data are kept; the fund's are not.
    const PensionFundRecord kept = PensionFundRecord::load_or_empty(pension_fund_path(install.firm.payrollFolder()));
    EXPECT_EQ(kept.fields[PensionFundRecord::CompanyNumber], QStringLiteral("12345678"));
    EXPECT_EQ(kept.fields[PensionFundRecord::Name], QStringLiteral("Farma Malá"));
    EXPECT_EQ(kept.fields[PensionFundRecord::OutputFile], QStringLiteral("X:\\pf.txt"));
    EXPECT_EQ(missing_month, QStringLiteral("Výplatní listina za měsíc únor 2026 nebyla nalezena."));
}

// The month beside the firm and the wage settings are reached by their Alt keys from the panels'
// buttons; the hub's report list, whose row reads alike focused or not, shows the focus by a frame.
TEST(MonthlyOutputsWindow, TheMonthAndTheWageSettingsHaveTheirKeysAndTheReportListShowsTheFocus) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    test::show_active(&window);
    auto* month = child<QSpinBox>(&window, "scMesicMezd");
    auto* settings = child<QAbstractButton>(&window, "btNastaveniParametru");
    auto* workers = child<QAbstractButton>(&window, "btPracovnici");
    workers->setFocus();
    QTest::keyClick(workers, Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(test::wait_until([&] { return month->hasFocus(); }, 1000)) << "Alt+M goes to the month";
    EXPECT_EQ(settings->text(), QStringLiteral("&Nastavení mezd"));
    EXPECT_EQ(settings->shortcut(), QKeySequence(QStringLiteral("Alt+N")));
    QColor framed, unframed;
    test::on_next_modal([&](QWidget* hub) {
        auto* list = child<QTreeWidget>(hub, "TreeView1");
        const auto edge = [list] { return list->grab().toImage().pixelColor(0, list->height() / 2); };
        test::show_active(hub);
        list->setFocus(Qt::TabFocusReason);
        framed = edge();
        child<QPushButton>(hub, "btZpet")->setFocus(Qt::TabFocusReason);
        unframed = edge();
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));
    EXPECT_EQ(framed, window.palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_NE(unframed, framed);
}
