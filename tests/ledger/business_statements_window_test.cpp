#include "ledger/core/statements/business_statement_model.h"
#include "ledger/core/statements/statement_model_load.h"
#include "ledger/core/statements/statement_table.h"
#include "ledger/windows/statements/business_statements_window.h"
#include "recap_journal_fixture.h"
#include "shared/core/accounting_values.h"
#include "shared/core/table_upgrade/aktualizuj.h"
#include "platform/store/database.h"
#include "support/preview_text.h"
#include "shared/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct StatementWindowFixture : test::LedgerJournalFixture {
    StatementWindowFixture() {
        firm.makeCurrent();
        write_statement_model(firm.templatesFolder(), statement_model_name);
        EXPECT_TRUE(load_statement_model(firm.ledgerFolder(), firm.templatesFolder()).loaded);
        create_accounting_values_table(firm.ledgerFolder());
        add({{0, 2026, 1, 221, 0, 120000.0, {}}, {0, 2026, 1, 411, 0, {}, 120000.0},
             {2, 2026, 1, 311, 0, 24200.0, {}},  {2, 2026, 1, 602, 0, {}, 20000.0},
             {2, 2026, 1, 343, 0, {}, 4200.0},   {3, 2026, 1, 521, 0, 7000.0, {}},
             {3, 2026, 1, 331, 0, {}, 7000.0},   {4, 2026, 1, 521, 0, 1000.0, {}},
             {4, 2026, 1, 331, 0, {}, 1000.0}});
    }
};

template <typename T> T* statement_child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(BusinessStatementsWindow, PrintsBothStatementsAsOfTheChosenMonthAndKeepsTheFirmTexts) {
    StatementWindowFixture f;
    BusinessStatementsWindow w(f.session);
    w.show();
    statement_child<QComboBox>(w, "scKMesici")->setCurrentIndex(2);
    statement_child<QCheckBox>(w, "scZaokrouhlit")->setChecked(false);
    statement_child<QLineEdit>(w, "scTelefon")->setText("777 123 456");

    const QString sheet = test::preview_text_of([&] { statement_child<QPushButton>(w, "btRozvaha")->click(); });
    EXPECT_TRUE(sheet.contains("ROZVAHA")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("ke dni 31.3.2026, v Kč, v plném rozsahu"));
    EXPECT_TRUE(sheet.contains("144 200,00"));  // assets and liabilities alike
    EXPECT_TRUE(sheet.contains("Telefon: 777 123 456"));
    EXPECT_FALSE(sheet.contains("Tržby z prodeje výrobků a služeb"));

    statement_child<QCheckBox>(w, "scZaokrouhlit")->setChecked(true);
    statement_child<QCheckBox>(w, "scZkraceny")->setChecked(true);
    const QString loss = test::preview_text_of([&] { statement_child<QPushButton>(w, "btVykaz")->click(); });
    EXPECT_TRUE(loss.contains("VÝKAZ ZISKU A ZTRÁTY")) << loss.toStdString();
    EXPECT_TRUE(loss.contains("v tisících Kč, ve zkráceném rozsahu"));
    EXPECT_TRUE(loss.contains("Osobní náklady|9|||7|"));  // April's wages come later
    EXPECT_FALSE(loss.contains("Mzdové náklady"));       // not in the shortened statement
    EXPECT_TRUE(loss.contains("Výsledek hospodaření za účetní období (+/-)|55|||13|"));

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(read_accounting_value("fir_telefon_ucetni", {}, f.firm.ledgerFolder()), "777 123 456");
}

// A revenue on an account of the older chart, which no profit-and-loss row takes, is named under
// the difference it makes.
TEST(BusinessStatementsWindow, AnAccountNoRowTakesIsNamedUnderTheDifference) {
    StatementWindowFixture f;
    f.add({{2, 2026, 2, 123, 0, 3000.0, {}}, {2, 2026, 2, 611, 0, {}, 3000.0}});
    BusinessStatementsWindow w(f.session);
    w.show();
    statement_child<QComboBox>(w, "scKMesici")->setCurrentIndex(2);
    test::preview_text_of([&] { statement_child<QPushButton>(w, "btVykaz")->click(); });
    auto* difference = statement_child<QLabel>(w, "lbNesouhlasi");
    EXPECT_TRUE(difference->isVisible());
    EXPECT_EQ(difference->text().toStdString(), "Výsledek hospodaření ve výkazu zisku a ztráty a v rozvaze se liší o 3 tis. Kč – "
                                  "upravte korekce Kor/Kor_min.\n"
                                  "Účet 611 se zůstatkem -3 000,00 Kč není v žádném řádku výkazu zisku a ztráty.");
}

// Small equipment on 028, written down on 088, in a firm whose statements an earlier model gave:
// in crowns the difference is told in crowns with the accounts, and in thousands the mathematical
// adjustment refuses to hide it.
TEST(BusinessStatementsWindow, AnAssetTheStatementsLackIsToldInCrownsAndNotAdjustedAway) {
    StatementWindowFixture f;
    f.db().exec("UPDATE VykazyH SET Ucty = '029,032', UctyK = '089' WHERE Sekce = 'A' AND Oznaceni = 'B.II.4.3.'");
    f.add({{2, 2026, 3, 28, 0, 150000.0, {}}, {2, 2026, 3, 321, 0, {}, 150000.0}, {3, 2026, 3, 551, 0, 107.0, {}},
           {3, 2026, 3, 88, 0, {}, 107.0}});
    BusinessStatementsWindow w(f.session);
    w.show();
    statement_child<QComboBox>(w, "scKMesici")->setCurrentIndex(2);
    statement_child<QCheckBox>(w, "scZaokrouhlit")->setChecked(false);
    const QString sheet = test::preview_text_of([&] { statement_child<QPushButton>(w, "btRozvaha")->click(); });
    EXPECT_TRUE(sheet.contains("ROZVAHA")) << sheet.toStdString();
    auto* difference = statement_child<QLabel>(w, "lbNesouhlasi");
    const std::string in_crowns = "Rozvaha nesouhlasí o 149 893,00 Kč.\n"
                                  "Účet 028 se zůstatkem 150 000,00 Kč není v žádném řádku rozvahy.\n"
                                  "Účet 088 se zůstatkem -107,00 Kč není v žádném řádku rozvahy.";
    EXPECT_TRUE(difference->isVisible());
    EXPECT_EQ(difference->text().toStdString(), in_crowns);
    auto* adjust = statement_child<QPushButton>(w, "btMatematickaUprava");
    EXPECT_FALSE(adjust->isVisible());  // nothing to round in crowns

    statement_child<QCheckBox>(w, "scZaokrouhlit")->setChecked(true);
    test::preview_text_of([&] { statement_child<QPushButton>(w, "btRozvaha")->click(); });
    EXPECT_TRUE(difference->text().startsWith(QStringLiteral("Rozvaha nesouhlasí o 150 tis. Kč"))) << difference->text().toStdString();
    ASSERT_TRUE(adjust->isVisible());
    const QString adjusted = test::preview_text_of([&] { test::press_key(adjust, Qt::Key_Space); });
    EXPECT_EQ(adjusted, QString());  // no statement made to look balanced
    EXPECT_EQ(difference->text().toStdString(), in_crowns);
    auto* changes = statement_child<QListWidget>(w, "lsUprava");
    ASSERT_TRUE(changes->isVisible());
    ASSERT_EQ(changes->count(), 1);
    EXPECT_TRUE(changes->item(0)->text().startsWith(QStringLiteral("Matematická úprava nebyla provedena")));
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM " + statement_table_name + " WHERE Kor <> 0 OR Kor_min <> 0").toInt(), 0);
}

TEST(BusinessStatementsWindow, ARoundingDifferenceShowsInRedBeforeThePrint) {
    StatementWindowFixture f;
    // two sales of 1 400 on two rows of revenues round to 21 + 1 against the balance sheet's 22 800, 23
    f.add({{2, 2026, 2, 311, 0, 1400.0, {}}, {2, 2026, 2, 604, 0, {}, 1400.0}, {2, 2026, 2, 211, 0, 1400.0, {}},
           {2, 2026, 2, 602, 0, {}, 1400.0}});
    // two accruals of 400 round to nothing, the 800 owed with them to one more thousand of liabilities
    f.add({{3, 2026, 2, 381, 0, 400.0, {}}, {3, 2026, 2, 385, 0, 400.0, {}}, {3, 2026, 2, 331, 0, {}, 800.0}});
    BusinessStatementsWindow w(f.session);
    w.show();
    auto* difference = statement_child<QLabel>(w, "lbNesouhlasi");
    EXPECT_FALSE(difference->isVisible());
    statement_child<QComboBox>(w, "scKMesici")->setCurrentIndex(2);

    const QString sheet = test::preview_text_of([&] { statement_child<QPushButton>(w, "btRozvaha")->click(); });
    EXPECT_TRUE(sheet.contains("ROZVAHA")) << sheet.toStdString();  // the print still comes
    EXPECT_TRUE(difference->isVisible());
    EXPECT_EQ(difference->text(), "Rozvaha nesouhlasí o 1 tis. Kč – upravte korekce Kor/Kor_min.\n"
                                  "Výsledek hospodaření ve výkazu zisku a ztráty a v rozvaze se liší o 1 tis. Kč – "
                                  "upravte korekce Kor/Kor_min.");
    EXPECT_EQ(difference->palette().color(QPalette::WindowText), QColor(Qt::red));

    // The mathematical adjustment is offered beside it; chosen, the statement balances and says what
    // moved, and the rows' corrections stay as the user left them.
    auto* adjust = statement_child<QPushButton>(w, "btMatematickaUprava");
    EXPECT_TRUE(adjust->isVisible());
    EXPECT_EQ(adjust->text(), "&Matematicky upravit");
    auto* changes = statement_child<QListWidget>(w, "lsUprava");
    EXPECT_FALSE(changes->isVisible());
    const QString adjusted = test::preview_text_of([&] { test::press_key(adjust, Qt::Key_Space); });
    EXPECT_TRUE(adjusted.contains("ROZVAHA")) << adjusted.toStdString();
    EXPECT_FALSE(difference->isVisible());
    EXPECT_FALSE(adjust->isVisible());
    ASSERT_TRUE(changes->isVisible());
    ASSERT_GE(changes->count(), 2);
    EXPECT_EQ(changes->item(0)->text(), QString::fromUtf8("Matematická úprava změnila:"));
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM " + statement_table_name + " WHERE Kor <> 0 OR Kor_min <> 0").toInt(), 0);
    // The next print is rounded as before, the difference shown again.
    test::preview_text_of([&] { statement_child<QPushButton>(w, "btRozvaha")->click(); });
    EXPECT_TRUE(difference->isVisible());
    EXPECT_FALSE(changes->isVisible());

    // in crowns nothing is rounded away
    statement_child<QCheckBox>(w, "scZaokrouhlit")->setChecked(false);
    test::preview_text_of([&] { statement_child<QPushButton>(w, "btVykaz")->click(); });
    EXPECT_FALSE(difference->isVisible());
}

// The table upgrade every opening runs gives each "B." row its own section's caption, and puts
// back those that earlier versions overwrote with the assets' one.
TEST(BusinessStatementsWindow, EachBRowPrintsItsOwnSectionsCaptionAfterTheUpgrade) {
    StatementWindowFixture f;
    store::Database ledger(f.firm.ledgerFolder());
    ledger.exec("UPDATE VykazyH SET Nazev = 'Stálá aktiva' WHERE Oznaceni = 'B.'");
    ledger.exec("UPDATE VykazyH SET Nazev = 'Dlouhodobý majetek' WHERE Oznaceni = 'B.' AND Sekce = 'A'");
    const auto report = table_upgrade::upgrade_firm_tables(f.firm.firmFolder());
    EXPECT_TRUE(report.faults.isEmpty()) << report.faults.join('\n').toStdString();

    BusinessStatementsWindow w(f.session);
    w.show();
    statement_child<QCheckBox>(w, "scZaokrouhlit")->setChecked(false);
    const QString sheet = test::preview_text_of([&] { statement_child<QPushButton>(w, "btRozvaha")->click(); });
    EXPECT_TRUE(sheet.contains("Stálá aktiva|3|")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("Rezervy|101|")) << sheet.toStdString();
    const QString loss = test::preview_text_of([&] { statement_child<QPushButton>(w, "btVykaz")->click(); });
    EXPECT_TRUE(loss.contains("Změna stavu zásob vlastní činnosti (+/-)|7|")) << loss.toStdString();
    EXPECT_FALSE(loss.contains("Stálá aktiva")) << loss.toStdString();
}
