#include "payroll_install.h"
#include "printed_text.h"
#include "shared/ui_helpers.h"

#include "payroll/core/posting/posting_parameters.h"
#include "payroll/core/posting/wage_batch.h"
#include "payroll/windows/code_lists/posting_rules_window.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;
using morvel::test::on_next_modal;

TEST(PostingParameters, ANewFirmClosesAsItIsAndBlanksAreCheckedBeforeAnythingIsWritten) {
    test::PayrollInstall install;
    const QString folder = install.firm.payrollFolder();
    PayrollSettingsRecord record = PayrollSettingsRecord::load(payroll_settings_path(folder));
    PostingParameters p = posting_parameters_of(record, read_pension_pillar_texts(folder));
    EXPECT_EQ(p.accounts[0], "0");
    EXPECT_EQ(std::make_tuple(p.cost_accounts_by_centre, p.balance_accounts_by_centre, p.health_account_by_insurer,
                              p.withholding_tax_separately),
              std::make_tuple(true, false, true, true));
    EXPECT_FALSE(posting_parameters_fault(p));

    p.accounts[10] = " ";  // health, employee: credit SU
    ASSERT_TRUE(posting_parameters_fault(p));
    EXPECT_EQ(posting_parameters_fault(p)->message, "Nejsou zadané všechny syntetické účty - doplňte.");
    EXPECT_EQ(posting_parameters_fault(p)->field, 10);
    EXPECT_THROW(save_posting_parameters(folder, p, record), ActionError);
    p.accounts[10] = "336";
    p.drive = "";
    EXPECT_EQ(posting_parameters_fault(p)->field, 16);
    p.drive = "D";
    p.accounts[11] = "";  // an analytic account left blank is 0
    p.pillar = {"331", "", "336", "300"};
    p.balance_accounts_by_centre = true;
    save_posting_parameters(folder, p, record);
    const PayrollSettingsRecord saved = PayrollSettingsRecord::load(payroll_settings_path(folder));
    EXPECT_EQ(saved.health_employee_accounts, (PostingAccounts{0, 0, 336, 0}));
    EXPECT_TRUE(saved.balance_accounts_by_centre);
    EXPECT_EQ(saved.ledger_drive, "D");
    EXPECT_EQ(read_pension_pillar_texts(folder), (std::array<QString, 4>{"331", "", "336", "300"}));
    EXPECT_EQ(read_pension_pillar_accounts(folder), (PostingAccounts{331, 0, 336, 300}));
}

TEST(PostingParameters, ThePrintShowsEveryRuleRowAndTheFieldsAsTyped) {
    test::PayrollInstall install;
    store::Database payroll(install.firm.payrollFolder());
    payroll.exec("INSERT INTO Uctuj_ci (Sloupec, U1, U2, U3, U4, U5, U6, U7, U8) VALUES (13, 331, 0, 0, 0, 379, 1, 0, 0), "
                 "(13, 331, 0, 0, 0, 379, 2, 0, 0)");
    PostingParameters p = posting_parameters_of(PayrollSettingsRecord::load(payroll_settings_path(payroll.folder())), {});
    p.accounts[4] = "524";
    p.drive = "E";
    const QString text = test::printed_text(install.temp, posting_rules_print_report({}, 2026, QDateTime::currentDateTime()),
                                            posting_rules_print_sources(payroll, p, [](int c) { return QStringLiteral("sloupec %1").arg(c); }))
                             .simplified();
    for (const QString& expected : {QStringLiteral("ÚČETNÍ PŘEDPIS PRO ZÚČTOVÁNÍ MEZD"), QStringLiteral("13 - sloupec 13"),
                                    QStringLiteral("dal: 379/001 - .. ..."), QStringLiteral("dal: 379/002 - .. ..."),
                                    QStringLiteral("sociální pojištění - platí podnik: má dáti: 524/..."),
                                    QStringLiteral("účetnictví se vede na sachtě E"), QStringLiteral("konec tisku")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST(PostingRulesWindow, StaysOpenWhileASyntheticAccountIsBlankAndKeepsTheParametersOnClose) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    on_next_modal([&](QWidget* window) {
        auto* rules = qobject_cast<PostingRulesWindow*>(window);
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(window->findChild<QLabel*>("lbSloupce1")->text(), "hrubé mzdy:  sloupce 1 - 2");
        auto* debit = window->findChild<QLineEdit*>("Edit5");
        debit->selectAll();
        QTest::keyClick(debit, Qt::Key_Delete);
        QTest::keyClick(debit, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->focusWidget(), debit);
        QTest::keyClicks(debit, "524");
        window->findChild<QCheckBox*>("scRozvahoveUcty")->setChecked(true);
        QTest::keyClick(debit, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    });
    main.runAction("acNastaveniUcetnihoPredpisu");
    EXPECT_TRUE(install.said.contains("Nejsou zadané všechny syntetické účty - doplňte.")) << install.said.join('\n').toStdString();
    const PayrollSettingsRecord saved = PayrollSettingsRecord::load(payroll_settings_path(install.firm.payrollFolder()));
    EXPECT_EQ(saved.social_employer_accounts[0], 524);
    EXPECT_TRUE(saved.balance_accounts_by_centre);
    EXPECT_TRUE(main.session().settings.balance_accounts_by_centre);
}

// Synthetic accounts read with three digits in the rules' grid, the rule's entry and the
// parameters; saving keeps the stored numbers.
TEST(PostingRulesWindow, SyntheticAccountsReadWithThreeDigitsAndAreStoredAsNumbers) {
    test::PayrollInstall install;
    store::Database payroll(install.firm.payrollFolder());
    payroll.exec("INSERT INTO Uctuj_hr (Sloupec, U1z, U2z, U3z, U4z, U1c, U2c, U3c, U4c) VALUES (1, 42, 5, 331, 0, 22, 0, 366, 0)");
    PayrollSettingsRecord record = PayrollSettingsRecord::load(payroll_settings_path(install.firm.payrollFolder()));
    record.social_employer_accounts = {42, 7, 336, 0};
    record.save(payroll_settings_path(install.firm.payrollFolder()));
    PayrollMainWindow main(install.programPath());
    on_next_modal([&](QWidget* window) {
        auto* rules = qobject_cast<PostingRulesWindow*>(window);
        ASSERT_NE(rules, nullptr);
        const QAbstractItemModel* grid = rules->grid()->model();
        EXPECT_EQ(grid->index(0, 1).data().toString(), "042");
        EXPECT_EQ(grid->index(0, 2).data().toString(), "5");
        EXPECT_EQ(grid->index(0, 5).data().toString(), "022");
        EXPECT_EQ(window->findChild<QLineEdit*>("Edit5")->text(), "042");
        EXPECT_EQ(window->findChild<QLineEdit*>("Edit6")->text(), "7");
        on_next_modal([](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edU1")->text(), "042");
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edU2")->text(), "5");
            EXPECT_EQ(dialog->findChild<QLineEdit*>("edU5")->text(), "022");
            QTest::keyClick(dialog->findChild<QPushButton*>("btUlozit"), Qt::Key_Space);
        });
        rules->grid()->setCurrentIndex(grid->index(0, 0));
        QTest::keyClick(window->findChild<QPushButton*>("btUpravit"), Qt::Key_Space);
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    });
    main.runAction("acNastaveniUcetnihoPredpisu");
    EXPECT_EQ(payroll.scalar("SELECT U1z * 1000 + U1c FROM Uctuj_hr WHERE Sloupec = 1").toInt(), 42022);
    const PayrollSettingsRecord saved = PayrollSettingsRecord::load(payroll_settings_path(install.firm.payrollFolder()));
    EXPECT_EQ(saved.social_employer_accounts, (PostingAccounts{42, 7, 336, 0}));
}
