#include "ledger/core/statements/account_list.h"
#include "ledger/core/statements/business_statement_model.h"
#include "ledger/core/statements/business_statements.h"
#include "ledger/core/statements/statement_check.h"
#include "ledger/core/statements/statement_coverage.h"
#include "ledger/core/statements/statement_model_load.h"
#include "ledger/core/statements/statement_table.h"
#include "platform/store/database.h"
#include "recap_journal_fixture.h"
#include "support/child_processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct Line {
    const char* section;
    const char* label;
    int line;
    const char* type;
    const char* accounts;
    const char* corrections = "";
    double kor = 0;
    double kor_min = 0;
};

void write_statement_rows(store::Database& db, std::initializer_list<Line> lines) {
    if (db.tableExists(statement_table_name)) db.dropTable(statement_table_name);
    db.createTable(statement_table_def());
    for (const Line& l : lines)
        db.insert(statement_table_name, {{"Sekce", l.section},
                                         {"Oznaceni", l.label},
                                         {"Nazev", QStringLiteral("řádek %1").arg(l.line)},
                                         {"Radek", l.line},
                                         {"Typ", l.type},
                                         {"Ucty", l.accounts},
                                         {"UctyK", l.corrections},
                                         {"Kor", l.kor},
                                         {"Kor_min", l.kor_min},
                                         {"ZKRACENY", false}});
}

const StatementFigure& figure(const QList<StatementFigure>& figures, const char* section, int line) {
    for (const StatementFigure& f : figures)
        if (f.row.section == QLatin1String(section) && f.row.line == line) return f;
    throw std::runtime_error("no such row");
}

struct StatementsFixture : test::LedgerJournalFixture {
    QList<StatementFigure> compute(int month, bool thousands, const QString& previous = {}) {
        return compute_business_statements(db(), {2026, month, thousands, previous});
    }

    // The firm's statements from the model, over a journal of `rows`.
    void model_over(const QList<test::JournalRow>& rows) {
        write_statement_model(firm.templatesFolder(), statement_model_name);
        ASSERT_TRUE(load_statement_model(firm.ledgerFolder(), firm.templatesFolder()).loaded);
        for (const test::JournalRow& r : rows) add(r);
    }
};

} // namespace

TEST(StatementGrammar, LevelsAccountMasksAndRowLists) {
    const std::pair<const char*, int> levels[] = {{"", 0}, {"  ", 0}, {"A.", 1}, {"*", 1}, {"***", 1},
                                                 {"III.", 1}, {"B.I.", 2}, {"B.I.1.", 3}, {"B.+C.", 2}};
    for (const auto& [label, level] : levels)
        EXPECT_EQ(statement_level(QString::fromUtf8(label)), level) << label;

    struct Mask {
        const char* item;
        int su_from, su_to, au_from, au_to;
        bool negated, debit_only, credit_only;
    };
    const Mask masks[] = {
        {"311", 311, 311, 0, 999, false, false, false},  {"311*", 311, 311, 0, 999, false, false, false},
        {"3110*", 311, 311, 0, 99, false, false, false}, {"31*", 310, 319, 0, 999, false, false, false},
        {"311001", 311, 311, 1, 1, false, false, false}, {"*", 0, 999, 0, 999, false, false, false},
        {"-395", 395, 395, 0, 999, true, false, false},  {"343+", 343, 343, 0, 999, false, true, false},
        {" 343- ", 343, 343, 0, 999, false, false, true}, {"3110019", 311, 311, 1, 1, false, false, false},
    };
    for (const Mask& m : masks) {
        SCOPED_TRACE(m.item);
        const QList<AccountItem> items = parse_account_list(QString::fromUtf8(m.item));
        ASSERT_EQ(items.size(), 1);
        const AccountItem& a = items[0];
        EXPECT_EQ(std::make_tuple(a.su_from, a.su_to, a.au_from, a.au_to), std::make_tuple(m.su_from, m.su_to, m.au_from, m.au_to));
        EXPECT_EQ(std::make_tuple(a.negated, a.debit_only, a.credit_only),
                  std::make_tuple(m.negated, m.debit_only, m.credit_only));
    }
    // A blank list or blank items name no account rather than every account.
    EXPECT_TRUE(parse_account_list("").isEmpty());
    EXPECT_EQ(parse_account_list("311, ,321").size(), 2);

    const QList<RowTerm> terms = parse_row_list("1+2-3x4");
    ASSERT_EQ(terms.size(), 4);
    EXPECT_EQ(terms[0].sign, 1);
    EXPECT_EQ(terms[1].sign, 1);
    EXPECT_EQ(terms[2].sign, -1);
    EXPECT_EQ(terms[3].line, 4);
    EXPECT_EQ(terms[3].sign, -1);
}

TEST(StatementStructure, CheckReportsRepeatedItemsAndFiltersCorrectedRows) {
    test::LedgerJournalFixture f;
    write_statement_rows(f.db(), {{"A", "A.", 1, "U", "311,321"},
                                  {"A", "B.", 2, "U", "311, 311*"},
                                  {"P", "A.", 3, "U", "311", "", -1, 0},
                                  {"Z", "I.", 1, "U", "311", "", 0, 2}});
    EXPECT_EQ(repeated_account_items(read_statement_rows(f.db(), StatementKind::BalanceSheet, false)),
              QStringList({"Účet 311 se vyskytuje na více řádcích.", "Účet 311 se vyskytuje na více řádcích."}));
    EXPECT_TRUE(repeated_account_items(read_statement_rows(f.db(), StatementKind::ProfitAndLoss, false)).isEmpty());

    const QList<StatementRow> corrected = read_statement_rows(f.db(), StatementKind::BalanceSheet, true);
    ASSERT_EQ(corrected.size(), 1);
    EXPECT_EQ(corrected[0].line, 3);
    EXPECT_EQ(read_statement_rows(f.db(), StatementKind::ProfitAndLoss, true).size(), 1);

    StatementRow edited = corrected[0];
    edited.accounts = "321";
    edited.kor = 0;
    edited.shortened = true;
    save_statement_row(f.db(), edited);
    EXPECT_TRUE(read_statement_rows(f.db(), StatementKind::BalanceSheet, true).isEmpty());
    EXPECT_EQ(f.db().scalar("SELECT Ucty FROM VykazyH WHERE Pocitadlo = ?", {edited.key}).toString(), "321");
}

TEST(StatementStructure, ModelLoadKeepsEveryOldTableAndReportsFailures) {
    test::LedgerJournalFixture f;
    const QString ledger = f.firm.ledgerFolder(), templates = f.firm.templatesFolder();
    write_statement_rows(f.db(), {{"A", "A.", 1, "S", ""}});

    const StatementModelLoad missing = load_statement_model(ledger, templates);
    EXPECT_FALSE(missing.loaded);
    EXPECT_TRUE(missing.error.contains("VykazyH_2016")) << missing.error.toStdString();
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM VykazyH").toInt(), 1);

    ASSERT_TRUE(write_statement_model(templates, statement_model_name));
    EXPECT_FALSE(write_statement_model(templates, statement_model_name));  // never over a shipped model
    // The model an earlier version wrote, which took no 454, 028, 222 ..., is written anew; one
    // the installation edited is its own.
    const auto income_tax_provision = [&] {
        return store::Database(templates).scalar("SELECT Ucty FROM VykazyH_2016 WHERE Sekce = 'P' AND Oznaceni = 'B.2.'").toString();
    };
    store::Database(templates).exec("UPDATE VykazyH_2016 SET Ucty = '453' WHERE Sekce = 'P' AND Oznaceni = 'B.2.'");
    store::Database(templates).exec("UPDATE VykazyH_2016 SET Ucty = '029,032' WHERE Sekce = 'A' AND Oznaceni = 'B.II.4.3.'");
    EXPECT_TRUE(write_statement_model(templates, statement_model_name));
    EXPECT_EQ(income_tax_provision(), "453,454");
    EXPECT_EQ(store::Database(templates).scalar("SELECT Ucty FROM VykazyH_2016 WHERE Oznaceni = 'B.II.4.3.'").toString(),
              "028,029,032");
    store::Database(templates).exec("UPDATE VykazyH_2016 SET Ucty = '453,454,455' WHERE Sekce = 'P' AND Oznaceni = 'B.2.'");
    EXPECT_FALSE(write_statement_model(templates, statement_model_name));
    EXPECT_EQ(income_tax_provision(), "453,454,455");
    EXPECT_FALSE(QFile::exists(templates + "/VykazyH_2016_part.db"));
    const StatementModelLoad first = load_statement_model(ledger, templates);
    const StatementModelLoad second = load_statement_model(ledger, templates);
    ASSERT_TRUE(first.loaded && second.loaded) << first.error.toStdString() << second.error.toStdString();
    EXPECT_NE(first.backup, second.backup);
    EXPECT_TRUE(QFile::exists(first.backup) && QFile::exists(second.backup));
    EXPECT_GT(f.db().scalar("SELECT COUNT(*) FROM VykazyH WHERE Typ = 'U'").toInt(), 100);
    EXPECT_FALSE(QFile::exists(ledger + "/VykazyH.db.part"));
}

TEST(StatementStructure, ALoadKilledAtAnyMomentLeavesTheOldTableOrTheModelAndALostOneIsPutBack) {
    test::LedgerJournalFixture f;
    const QString ledger = f.firm.ledgerFolder(), templates = f.firm.templatesFolder();
    write_statement_model(templates, statement_model_name);
    write_statement_rows(f.db(), {{"A", "A.", 2, "U", "1"}});
    const auto rows = [&] { return store::Database(ledger).scalar("SELECT COUNT(*) FROM VykazyH").toInt(); };
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(load_statement_model(ledger, templates).loaded);
    const qint64 undisturbed_us = clock.nsecsElapsed() / 1000;
    const int model_rows = rows();
    ASSERT_GT(model_rows, 100);
    std::mt19937 moments(88);
    std::uniform_int_distribution<qint64> within(0, 2 * undisturbed_us + 2000);
    for (int trial = 0; trial < 20; ++trial) {
        write_statement_rows(f.db(), {{"A", "A.", 2, "U", "1"}});
        const qint64 pause = within(moments);
        test::killed_after(static_cast<int>(pause), [&] { load_statement_model(ledger, templates); });
        ASSERT_TRUE(QFile::exists(ledger + "/VykazyH.db")) << pause;
        EXPECT_TRUE(rows() == 1 || rows() == model_rows) << pause << ": " << rows();
        ASSERT_TRUE(load_statement_model(ledger, templates).loaded);
        EXPECT_EQ(rows(), model_rows);
    }

    // What a load killed between two renames left: a backup and the model's copy, no table.
    write_statement_rows(f.db(), {{"A", "A.", 2, "U", "1"}});
    ASSERT_TRUE(QFile::rename(ledger + "/VykazyH.db", ledger + "/VykazyH_77.bak"));
    ASSERT_TRUE(QFile::copy(templates + "/" + statement_model_name + ".db", ledger + "/VykazyH.db.part"));
    EXPECT_TRUE(restore_statement_table(ledger));
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(restore_statement_table(ledger));  // a table in place is left alone
}

TEST(StatementStructure, TableWithoutAccountRowsIsReplacedOnceUnlessABackupStands) {
    test::LedgerJournalFixture f;
    const QString ledger = f.firm.ledgerFolder(), templates = f.firm.templatesFolder();
    write_statement_model(templates, statement_model_name);

    write_statement_rows(f.db(), {{"A", "", 1, "S", ""}, {"A", "A.", 2, "U", "311"}});
    EXPECT_FALSE(ensure_statement_structure(ledger, templates).loaded);
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM VykazyH").toInt(), 2);

    write_statement_rows(f.db(), {{"A", "", 1, "S", ""}, {"A", "A.", 2, "R", "1"}});
    EXPECT_TRUE(ensure_statement_structure(ledger, templates).loaded);
    EXPECT_TRUE(QFile::exists(ledger + "/VykazyH.bak"));
    EXPECT_GT(f.db().scalar("SELECT COUNT(*) FROM VykazyH").toInt(), 100);

    write_statement_rows(f.db(), {{"A", "A.", 2, "R", "1"}});
    const StatementModelLoad refused = ensure_statement_structure(ledger, templates);
    EXPECT_FALSE(refused.loaded);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM VykazyH").toInt(), 1);
}

TEST(BusinessStatements, AccountItemsRoundSignAndSumAsTheRowsSay) {
    StatementsFixture f;
    f.add({{0, 2026, 1, 211, 0, 1499.99, {}},  // opening balance
           {1, 2026, 1, 221, 0, 2500.0, {}},
           {2, 2026, 1, 221, 5, 3500.0, {}},
           {3, 2026, 1, 311, 0, {}, 700.0},   // credit balance of a receivable
           {2, 2026, 1, 321, 0, {}, 9000.0},
           {2, 2026, 1, 72, 0, {}, 400.0},
           {2, 2026, 1, 602, 0, {}, 5000.0},
           {2, 2026, 1, 501, 0, 1200.0, {}},
           {4, 2026, 1, 501, 0, 50000.0, {}}}); // after the month asked for
    write_statement_rows(f.db(), {{"A", "", 1, "S", ""},
                                  {"A", "A.", 2, "U", "211"},
                                  {"A", "B.", 3, "U", "2210*"},
                                  {"A", "B.1.", 4, "U", "221000"},
                                  {"A", "C.", 5, "S", ""},
                                  {"A", "C.1.", 6, "U", "311+,21*", "072"},
                                  {"A", "C.2.", 7, "U", "311-"},
                                  {"A", "D.", 8, "R", "2+3-99"},
                                  {"A", "E.", 9, "U", "-221", "", 7, 0},
                                  {"A", "F.", 11, "U", "221005"},
                                  {"P", "A.", 10, "U", "321"},
                                  {"Z", "I.", 1, "U", "6*"},
                                  {"Z", "A.", 2, "U", "*"},
                                  {"Z", "B.", 3, "U", "501+,602-"},
                                  {"Z", "*", 4, "R", "1-3"}});

    const QList<StatementFigure> crowns = f.compute(3, false);
    const struct {
        const char* section;
        int line;
        double brutto, korekce;
    } expected[] = {
        {"A", 2, 1499.99, 0},
        {"A", 3, 6000.0, 0},      // 221/000-221/099
        {"A", 4, 2500.0, 0},      // 221/000 only
        {"A", 6, 1499.99, 400.0}, // a credit on 311 is no receivable; 210-219; depreciation
        {"A", 7, -700.0, 0},
        {"A", 5, 799.99, 400.0},  // C. sums C.1. and C.2.
        {"A", 8, 7499.99, 0},     // row 99 does not exist
        {"A", 9, -6000.0, 0},     // the rounding correction counts in thousands only
        {"A", 1, 1499.99 + 6000 + 799.99 + 0 - 6000 + 3500, 400.0},  // level 1; the row sum is not done yet
        {"P", 10, 9000.0, 0},
        {"Z", 1, 5000.0, 0},      // revenues print positive
        {"Z", 2, 1499.99 + 6000 - 700 - 9000 - 400 - 5000 + 1200, 0},  // every account, not negated
        {"Z", 3, 6200.0, 0},      // the suffixes mean nothing in the profit and loss
        {"Z", 4, -1200.0, 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(testing::Message() << e.section << e.line);
        const StatementFigure& got = figure(crowns, e.section, e.line);
        EXPECT_NEAR(got.brutto, e.brutto, 1e-6);
        EXPECT_NEAR(got.korekce, e.korekce, 1e-6);
        EXPECT_NEAR(got.netto, e.brutto - e.korekce, 1e-6);
    }

    const QList<StatementFigure> thousands = f.compute(3, true);
    EXPECT_EQ(figure(thousands, "A", 2).brutto, 1.0);   // 1 499,99
    EXPECT_EQ(figure(thousands, "A", 4).brutto, 2.0);   // 2 500,00 to the even thousand
    EXPECT_EQ(figure(thousands, "A", 11).brutto, 4.0);  // 3 500,00 to the even thousand
    EXPECT_EQ(figure(thousands, "A", 3).brutto, 6.0);
    EXPECT_EQ(figure(thousands, "A", 9).brutto, -6.0 + 7);  // the row's correction
    EXPECT_EQ(figure(thousands, "A", 9).brutto_min, 0.0);
}

TEST(BusinessStatements, PreviousYearColumnComesFromThePreviousFirmFolder) {
    StatementsFixture f;
    write_statement_rows(f.db(), {{"A", "A.", 1, "U", "211"}, {"Z", "I.", 1, "U", "602"}});
    f.add({{1, 2026, 1, 211, 0, 100.0, {}}});
    const QString previous = previous_ledger_folder(f.firm.dataRoot(), f.firm.firm());
    EXPECT_EQ(QDir(previous).absolutePath(), QDir(f.firm.dataRoot() + "/FIRMA25/Ucet").absolutePath());

    const QList<StatementFigure> alone = f.compute(6, false, previous);
    EXPECT_DOUBLE_EQ(figure(alone, "A", 1).brutto, 100.0);
    EXPECT_DOUBLE_EQ(figure(alone, "A", 1).brutto_min, 0.0);

    const test::FirmFixture last = test::make_ledger_firm(f.temp, "FIRMA25");
    {
        store::Database db(last.ledgerFolder());
        const auto row = [&](int month, int su, QVariant debit, QVariant credit) {
            db.insert(journal_table_name, {{"Mesic_zuctovani", month}, {"Rok_zuctovani", 2025}, {"Davka", 1},
                                           {"Su", su}, {"Au", 0}, {"Kcs_MD", debit}, {"Kcs_Dal", credit}});
        };
        row(0, 211, 40.0, {});
        row(6, 211, 2.5, {});
        row(6, 602, {}, 30.0);
        row(7, 211, 1000.0, {});  // after June of the previous year
    }
    const QList<StatementFigure> both = f.compute(6, false, previous);
    EXPECT_DOUBLE_EQ(figure(both, "A", 1).brutto, 100.0);
    EXPECT_NEAR(figure(both, "A", 1).brutto_min, 42.5, 1e-6);
    EXPECT_DOUBLE_EQ(figure(both, "Z", 1).brutto_min, 30.0);
}

TEST(BusinessStatements, ModelBalancesAndItsResultIsTheProfitAndLossResult) {
    StatementsFixture f;
    write_statement_model(f.firm.templatesFolder(), statement_model_name);
    ASSERT_TRUE(load_statement_model(f.firm.ledgerFolder(), f.firm.templatesFolder()).loaded);
    f.add({{0, 2026, 1, 221, 0, 120000.0, {}}, {0, 2026, 1, 411, 0, {}, 100000.0}, {0, 2026, 1, 428, 0, {}, 20000.0},
           {1, 2026, 1, 22, 0, 60000.0, {}},  {1, 2026, 1, 221, 0, {}, 60000.0},  {2, 2026, 1, 551, 0, 1000.0, {}},
           {2, 2026, 1, 82, 0, {}, 1000.0},   {2, 2026, 1, 311, 0, 24200.0, {}},  {2, 2026, 1, 602, 0, {}, 20000.0},
           {2, 2026, 1, 343, 0, {}, 4200.0},   {3, 2026, 1, 501, 0, 3000.0, {}},   {3, 2026, 1, 321, 0, {}, 3000.0},
           {3, 2026, 1, 521, 0, 10000.0, {}},  {3, 2026, 1, 331, 0, {}, 10000.0}});
    for (const bool thousands : {false, true}) {
        SCOPED_TRACE(thousands);
        const QList<StatementFigure> fig = f.compute(3, thousands);
        const double k = thousands ? 1000.0 : 1.0;
        EXPECT_NEAR(figure(fig, "A", 1).netto, thousands ? 143 : 143200, 1e-6);
        EXPECT_NEAR(figure(fig, "P", 78).netto, thousands ? 143 : 143200, 1e-6);
        EXPECT_NEAR(figure(fig, "A", 18).korekce, 1000.0 / k, 1e-6);  // depreciation of movables
        EXPECT_NEAR(figure(fig, "P", 98).netto, 6000.0 / k, 1e-6);    // result of the period
        EXPECT_NEAR(figure(fig, "Z", 55).netto, 6000.0 / k, 1e-6);
        EXPECT_NEAR(figure(fig, "P", 100).netto, thousands ? 17 : 17200, 1e-6);  // liabilities B.+C.
    }
}

// The differences told, and the mathematical adjustment that may take them up in place of the
// rows' corrections: each value rounded on its own, then fitted, so that the statements balance
// and no item moves a thousand from its crowns.
TEST(BusinessStatements, RoundingDifferencesAreReportedInPrintedThousandsAndTheAdjustmentTakesThemUp) {
    const struct {
        const char* name;
        QList<test::JournalRow> rows;
        StatementDifferences expected;
        QStringList texts;
        const char* adjusted;  // the change the adjustment tells, or none
    } cases[] = {
        {"balanced", {{2, 2026, 1, 311, 0, 24200.0, {}}, {2, 2026, 1, 602, 0, {}, 24200.0}}, {}, {}, nullptr},
        // 1 400 + 1 400 are 1 + 1 thousands of assets against 2 800, 3 thousands, of capital
        {"assets short",
         {{0, 2026, 1, 221, 0, 1400.0, {}}, {0, 2026, 1, 311, 0, 1400.0, {}}, {0, 2026, 1, 411, 0, {}, 2800.0}},
         {-1, 0, 0, 0},
         {"Rozvaha nesouhlasí o 1 tis. Kč – upravte korekce Kor/Kor_min."},
         "brutto: 1 → 2"},
        // two revenue rows of 1 400 each give 2 thousands; the balance sheet's 6* is 2 800, 3
        {"results differ",
         {{2, 2026, 1, 311, 0, 2800.0, {}}, {2, 2026, 1, 602, 0, {}, 1400.0}, {2, 2026, 1, 604, 0, {}, 1400.0}},
         {0, 0, -1, 0},
         {"Výsledek hospodaření ve výkazu zisku a ztráty a v rozvaze se liší o 1 tis. Kč – upravte korekce "
          "Kor/Kor_min."},
         "běžné období: 1 → 2"},
        // 1 400 of capital and a result of 2 400 against 3 800 of assets, 4: the result is the
        // larger member but keeps its 2, the result of the profit and loss statement
        {"result row kept",
         {{0, 2026, 1, 221, 0, 1400.0, {}}, {0, 2026, 1, 411, 0, {}, 1400.0}, {2, 2026, 1, 311, 0, 2400.0, {}},
          {2, 2026, 1, 602, 0, {}, 2400.0}},
         {},
         {},
         "A.I.1. běžné období: 1 → 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StatementsFixture f;
        ASSERT_NO_FATAL_FAILURE(f.model_over(c.rows));
        const QList<StatementFigure> rounded = f.compute(3, true);
        const StatementDifferences d = statement_differences(rounded);
        EXPECT_EQ(d.balance, c.expected.balance);
        EXPECT_EQ(d.balance_min, 0.0);
        EXPECT_EQ(d.result, c.expected.result);
        EXPECT_EQ(statement_difference_texts(d, true), c.texts);
        // in crowns nothing is lost to rounding
        const QList<StatementFigure> crowns = f.compute(3, false);
        const StatementDifferences in_crowns = statement_differences(crowns);
        EXPECT_EQ(in_crowns.balance, 0.0);
        EXPECT_EQ(in_crowns.result, 0.0);

        const QList<StatementFigure> adjusted = adjusted_business_statements(crowns);
        const StatementDifferences after = statement_differences(adjusted);
        EXPECT_EQ(std::make_tuple(after.balance, after.balance_min, after.result, after.result_min),
                  std::make_tuple(0.0, 0.0, 0.0, 0.0));
        ASSERT_EQ(adjusted.size(), crowns.size());
        for (int i = 0; i < crowns.size(); ++i)
            for (double StatementFigure::*column : {&StatementFigure::brutto, &StatementFigure::korekce, &StatementFigure::netto,
                                                    &StatementFigure::brutto_min, &StatementFigure::netto_min})
                EXPECT_LT(std::fabs(adjusted[i].*column - crowns[i].*column / 1000.0), 1.0)
                    << crowns[i].row.section.toStdString() << crowns[i].row.line;
        const QStringList changes = statement_adjustment_texts(rounded, adjusted);
        if (!c.adjusted) EXPECT_EQ(changes, QStringList());
        else EXPECT_TRUE(std::any_of(changes.cbegin(), changes.cend(), [&](const QString& t) { return t.endsWith(QString::fromUtf8(c.adjusted)); }))
            << changes.join('\n').toStdString();
    }
}

// The adjustment asked for: computed in crowns first, it settles what rounding to thousands left
// and refuses, naming the difference in crowns and the account, what no rounding explains.
TEST(BusinessStatements, TheAdjustmentSettlesRoundingAndRefusesADifferenceInCrowns) {
    const struct {
        const char* name;
        QList<test::JournalRow> rows;
        QStringList refusal;  // none: adjusted
        double sheet_result, loss_result;  // the adjusted results, thousands
        const char* adjusted = nullptr;    // the change the adjustment tells, or none
    } cases[] = {
        {"rounding",
         {{0, 2026, 1, 221, 0, 1400.0, {}}, {0, 2026, 1, 311, 0, 1400.0, {}}, {0, 2026, 1, 411, 0, {}, 2800.0}},
         {},
         0,
         0,
         "brutto: 1 → 2"},
        {"an asset no row takes",
         {{0, 2026, 1, 221, 0, 1400.0, {}}, {0, 2026, 1, 411, 0, {}, 151400.0}, {1, 2026, 1, 11, 0, 150000.0, {}}},
         {"Rozvaha nesouhlasí o 150 000,00 Kč.",
          QStringLiteral("Účet 011 se zůstatkem 150 000,00 Kč není v žádném řádku rozvahy.")},
         0,
         0},
        {"a revenue no row takes",
         {{2, 2026, 1, 311, 0, 3000.0, {}}, {2, 2026, 1, 611, 0, {}, 3000.0}},
         {QStringLiteral("Výsledek hospodaření ve výkazu zisku a ztráty a v rozvaze se liší o 3 000,00 Kč."),
          QStringLiteral("Účet 611 se zůstatkem -3 000,00 Kč není v žádném řádku výkazu zisku a ztráty.")},
         0,
         0},
        // the closed year's result awaiting approval stands in A.V. beside this year's
        {"last year's result on 431",
         {{0, 2026, 1, 221, 0, 45037.58, {}}, {0, 2026, 1, 431, 0, {}, 45037.58}, {2, 2026, 1, 311, 0, 1400.0, {}},
          {2, 2026, 1, 602, 0, {}, 1400.0}},
         {},
         46,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StatementsFixture f;
        ASSERT_NO_FATAL_FAILURE(f.model_over(c.rows));
        const StatementAdjustment a = adjust_business_statements(f.db(), {2026, 3, true, {}});
        EXPECT_EQ(a.refusal, c.refusal);
        if (a.refused()) {
            EXPECT_TRUE(a.figures.isEmpty());
            continue;
        }
        const StatementDifferences after = statement_differences(a.figures);
        EXPECT_EQ(std::make_tuple(after.balance, after.balance_min, after.result, after.result_min),
                  std::make_tuple(0.0, 0.0, 0.0, 0.0));
        EXPECT_EQ(figure(a.figures, "P", 98).netto, c.sheet_result);
        EXPECT_EQ(figure(a.figures, "Z", 55).netto, c.loss_result);
        EXPECT_EQ(figure(a.figures, "A", 1).netto, figure(a.figures, "P", 78).netto);
        if (!c.adjusted) EXPECT_EQ(a.changes, QStringList());
        else EXPECT_TRUE(std::any_of(a.changes.cbegin(), a.changes.cend(), [&](const QString& t) { return t.endsWith(QString::fromUtf8(c.adjusted)); }))
            << a.changes.join('\n').toStdString();
    }
}

TEST(BusinessStatements, ACorrectionTakesUpTheDifferenceAndThePreviousYearIsToldApart) {
    StatementsFixture f;
    write_statement_rows(f.db(), {{"A", "", 1, "S", ""},
                                  {"A", "A.", 2, "U", "221"},
                                  {"A", "B.", 3, "U", "311", "", 1, 0},
                                  {"P", "", 10, "S", ""},
                                  {"P", "A.", 11, "U", "411", "", 0, -1234}});
    f.add({{0, 2026, 1, 221, 0, 1400.0, {}}, {0, 2026, 1, 311, 0, 1400.0, {}}, {0, 2026, 1, 411, 0, {}, 2800.0}});
    const StatementDifferences d = statement_differences(f.compute(3, true));
    EXPECT_EQ(d.balance, 0.0);        // 1 + 1 + the correction against 3
    EXPECT_EQ(d.balance_min, 1234.0);  // no previous journal: only the correction stands
    EXPECT_EQ(d.result, 0.0);          // no result rows in this structure
    EXPECT_EQ(statement_difference_texts(d, true),
              QStringList{"Rozvaha za minulé období nesouhlasí o 1 234 tis. Kč – upravte korekce Kor_min."});
    // in crowns the same figure is crowns, and the rows' corrections are no remedy
    EXPECT_EQ(statement_difference_texts(d, false), QStringList{"Rozvaha za minulé období nesouhlasí o 1 234,00 Kč."});
}

// The accounts the statement table takes wrongly are named: a revenue no profit-and-loss row takes
// (the results then differ), an account two balance-sheet rows take, and none of an account whose
// balance its "+" row takes while the "-" row of the other side passes it by.
TEST(BusinessStatements, AccountsNoRowOrTwoRowsTakeAreNamed) {
    StatementsFixture f;
    f.add({{0, 2026, 1, 221, 0, 5000.0, {}},
           {1, 2026, 1, 311, 0, 1210.0, {}},
           {1, 2026, 1, 611, 0, {}, 1000.0},      // no row takes it
           {1, 2026, 1, 343, 21, {}, 210.0},
           {1, 2026, 1, 343, 12, 500.0, {}},      // 343 as a whole: a claim of 290
           {2, 2026, 1, 501, 0, 400.0, {}},
           {2, 2026, 1, 221, 0, {}, 400.0},
           {2, 2026, 1, 411, 0, {}, 4500.0},
           {5, 2026, 1, 602, 0, {}, 80.0},        // after the month asked for
           {5, 2026, 1, 211, 0, 80.0, {}}});
    write_statement_rows(f.db(), {{"A", "A.", 1, "U", "221,311"},
                                  {"A", "B.", 2, "U", "343+"},
                                  {"A", "C.", 3, "U", "3110*"},  // 311 once more
                                  {"P", "A.", 4, "U", "411,5*,6*"},
                                  {"P", "B.", 5, "U", "343-"},
                                  {"Z", "I.", 1, "U", "601,602"},
                                  {"Z", "A.", 2, "U", "501"}});
    const QList<MistakenAccount> found = accounts_not_taken_once(f.db(), {2026, 3, false, {}});
    EXPECT_EQ(mistaken_account_texts(found),
              QStringList({QStringLiteral("Účet 311 se zůstatkem 1 210,00 Kč je na 2 řádcích rozvahy."),
                           QStringLiteral("Účet 611 se zůstatkem -1 000,00 Kč není v žádném řádku výkazu zisku a ztráty.")}));
}
