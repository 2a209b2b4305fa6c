#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/tables/journal_table.h"
#include "stock/core/posting/posting_rules.h"
#include "stock/core/posting/stock_posting.h"
#include "stock_fixture.h"
#include "support/firm_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <tuple>

using namespace morvel;
using namespace morvel::stock;

TEST(PostingRuleText, ParsesThePermittedFormsOnly) {
    struct Case {
        const char* text;
        bool asset;
        bool valid;
        int account, analytic, unit;
    };
    const Case cases[] = {
        {"112", true, true, 112, 0, 0},      {"501/5", false, true, 501, 5, 0},
        {"501/05", false, true, 501, 5, 0},  {"501/123", true, true, 501, 123, 0},
        {"501,2", false, true, 501, 0, 2},   {"501/2,1", false, true, 501, 2, 1},
        {"501/12,1", false, true, 501, 12, 1}, {"501/123,2", false, true, 501, 123, 2},
        {"501,1", true, false, 0, 0, 0},     {"501/1234", false, false, 0, 0, 0},
        {"501/", false, false, 0, 0, 0},     {"5O1", false, false, 0, 0, 0},
        {"501,3", false, false, 0, 0, 0},    {"501 ", false, false, 0, 0, 0},
        {"501/1;1", false, false, 0, 0, 0},  {"50", true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto rule = parse_posting_rule(QString::fromLatin1(c.text), c.asset);
        EXPECT_EQ(rule.has_value(), c.valid) << c.text;
        if (!rule || !c.valid) continue;
        EXPECT_EQ(rule->account, c.account) << c.text;
        EXPECT_EQ(rule->analytic, c.analytic) << c.text;
        EXPECT_EQ(rule->naturalUnit, c.unit) << c.text;
    }
}

TEST(PostingRuleGrid, ChecksEveryGroupAndSavesAssetRulesFirst) {
    test::StockFolder f;
    PostingRuleGrid grid;
    grid.groups = {1, 2};
    grid.movementTypes = {10, 60};
    grid.cells = {{{1, 60}, "501/2,1"}, {{1, 0}, "112"}, {{2, 10}, "501,3"}};
    EXPECT_EQ(posting_rule_faults(grid),
              (QStringList{"Skupina 2 nemá zadaný majetkový účet.", "CHYBA: skupina 2 - pohyb 10"}));
    grid.cells[{2, 0}] = QStringLiteral("132");
    grid.cells[{2, 10}] = QStringLiteral("");
    EXPECT_TRUE(posting_rule_faults(grid).isEmpty());
    save_posting_rule_grid(f.db, grid);
    QStringList stored;
    store::Query q = f.db.query(QStringLiteral("SELECT mat_sk, druh_poh, predpis FROM Pred_zas ORDER BY Pocitadlo"));
    while (q.next()) stored << QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString());
    EXPECT_EQ(stored, (QStringList{"1/0/112", "1/60/501/2,1", "2/0/132"}));
}

namespace {

// A stock folder beside a ledger with the journal; group 5 posts to 112 (asset) with receipts
// against 111 and issues against 501/2 counting the quantity in Nj1.
struct PostingFixture {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp);
    test::StockFolder stock;
    store::Database ledger{firm.ledgerFolder()};
    StockPostingInput in;

    PostingFixture() {
        in.month = 3;
        in.year = 2026;
        in.control = stock.control;
        in.ledgerControl.cost_range1_from = 500;
        in.ledgerControl.cost_range1_to = 599;
        in.rules = {{{5, 0}, {"112"}}, {{5, 10}, {"111"}}, {{5, 60}, {"501/2,1"}}};
    }
    StockPostingOutcome post() { return post_stock_month(stock.db, firm.ledgerFolder(), in); }
    double account_total(int su, const char* side) {
        return ledger.scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM Uctovano WHERE Su = ?").arg(QLatin1String(side)),
                             {su})
            .toDouble();
    }
    double stock_value() { return stock.db.scalar(QStringLiteral("SELECT SUM(celkem_Kc) FROM Pohyby")).toDouble(); }
    int journal_rows() { return ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(); }
};

} // namespace

TEST(StockPosting, PostsOnlyTheDifferenceTheSecondTimeAndKeepsTheJournalEqualToTheStock) {
    PostingFixture f;
    const StockCard card = f.stock.card(QStringLiteral("A"));
    record_movement(f.stock.db, f.stock.control, card.id, test::StockFolder::receipt(10, 25));
    record_movement(f.stock.db, f.stock.control, card.id, test::StockFolder::issue(4));

    const StockPostingOutcome first = f.post();
    ASSERT_TRUE(first.result.posted()) << first.result.message.toStdString();
    EXPECT_EQ(first.result.batch, 1);
    EXPECT_EQ(f.journal_rows(), 4);
    EXPECT_DOUBLE_EQ(f.account_total(112, "Kcs_MD") - f.account_total(112, "Kcs_Dal"), f.stock_value());
    EXPECT_DOUBLE_EQ(f.account_total(501, "Kcs_MD"), 100);
    EXPECT_DOUBLE_EQ(f.ledger.scalar(QStringLiteral("SELECT Nj1 FROM Uctovano WHERE Su = 501")).toDouble(), 4);

    const StockPostingOutcome again = f.post();
    ASSERT_TRUE(again.result.posted());
    EXPECT_TRUE(again.result.row_ids.isEmpty());
    EXPECT_EQ(f.stock.db.scalar(QStringLiteral("SELECT MIN(polozka_ucetnictvi) FROM Pohyby")).toInt(), 1);

    record_movement(f.stock.db, f.stock.control, card.id, test::StockFolder::issue(2));
    const StockPostingOutcome third = f.post();
    ASSERT_TRUE(third.result.posted());
    EXPECT_EQ(third.result.batch, 2);
    EXPECT_EQ(third.result.row_ids.size(), 2);
    EXPECT_DOUBLE_EQ(f.account_total(112, "Kcs_MD") - f.account_total(112, "Kcs_Dal"), f.stock_value());
    EXPECT_DOUBLE_EQ(f.account_total(501, "Kcs_MD"), 150);
    EXPECT_DOUBLE_EQ(f.ledger.scalar(QStringLiteral("SELECT SUM(Nj1) FROM Uctovano WHERE Su = 501")).toDouble(), 6);
    // Earlier movements keep their first batch; the new one takes this run's.
    EXPECT_EQ(f.stock.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby WHERE polozka_ucetnictvi = 2")).toInt(), 1);
}

TEST(StockPosting, KeyWithBothADebitAndACreditDifferenceCarriesItsQuantityOnce) {
    PostingFixture f;
    f.in.rules[{5, 10}] = QStringList{"501/2,1"};  // receipts and issues on one key
    const StockCard card = f.stock.card(QStringLiteral("A"));
    record_movement(f.stock.db, f.stock.control, card.id, test::StockFolder::receipt(10, 10));
    ASSERT_TRUE(f.post().result.posted());
    // The receipt is deleted and an issue entered: the key gets -100 credit and +30 debit.
    f.stock.db.exec(QStringLiteral("DELETE FROM Pohyby"));
    f.stock.db.exec(QStringLiteral("UPDATE cenik SET mnozstvi = 10, Kcs_celkem = 100, cena_skladova = 10"));
    record_movement(f.stock.db, f.stock.control, card.id, test::StockFolder::issue(3));
    const StockPostingOutcome second = f.post();
    ASSERT_TRUE(second.result.posted());
    store::Query q = f.ledger.query(
        QStringLiteral("SELECT Kcs_MD, Kcs_Dal, Nj1 FROM Uctovano WHERE Su = 501 AND Davka = 2 ORDER BY Pocitadlo"));
    QList<std::tuple<double, double, QVariant>> rows;
    while (q.next()) rows << std::tuple{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2)};
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(std::get<0>(rows[0]), 30);
    EXPECT_DOUBLE_EQ(std::get<2>(rows[0]).toDouble(), 3 - 10);
    EXPECT_DOUBLE_EQ(std::get<1>(rows[1]), -100);
    EXPECT_TRUE(std::get<2>(rows[1]).isNull());
    EXPECT_DOUBLE_EQ(f.ledger.scalar(QStringLiteral("SELECT SUM(Nj1) FROM Uctovano")).toDouble(), 3);
}

TEST(StockPosting, TakesTheBatchOverEveryOriginButNetsOnlyItsOwnRows) {
    PostingFixture f;
    // Rows of other sources on the very key of this run, their origins sharing its letters.
    for (const char* origin : {"zápočty", "zálohy", "ZÁSOBY A MATERIÁL", "převod zásob"})
        f.ledger.insert(ledger::journal_table_name, {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Davka", 7},
                                                     {"Doklad", 7}, {"Su", 112}, {"Kcs_MD", 500}, {"Puvod", origin}});
    const StockCard card = f.stock.card(QStringLiteral("A"));
    record_movement(f.stock.db, f.stock.control, card.id, test::StockFolder::receipt(2, 50));
    const StockPostingOutcome out = f.post();
    ASSERT_TRUE(out.result.posted());
    EXPECT_EQ(out.result.batch, 8);
    EXPECT_DOUBLE_EQ(f.ledger.scalar(QStringLiteral("SELECT Kcs_MD FROM Uctovano WHERE Davka = 8 AND Su = 112")).toDouble(),
                     100);
    EXPECT_EQ(f.ledger.scalar(QStringLiteral("SELECT Text FROM Uctovano WHERE Davka = 8 LIMIT 1")).toString(),
              QStringLiteral("zásoby 3/2026"));
}

TEST(StockPosting, RefusesAMissingRuleAndAClosedMonthWritingNothing) {
    PostingFixture f;
    const StockCard card = f.stock.card(QStringLiteral("A"));
    record_movement(f.stock.db, f.stock.control, card.id, test::StockFolder::issue(1, 61));
    PostingLines lines = collect_posting_lines(f.stock.db, movements_table, f.in);
    EXPECT_EQ(lines.missing, QStringList{"msk 5 - pohyb 61: nenalezen zúčtovací kód."});
    const StockPostingOutcome missing = f.post();
    EXPECT_FALSE(missing.result.posted());
    EXPECT_EQ(missing.missing, lines.missing);

    f.in.rules[{5, 61}] = QStringList{"501"};
    ledger::LedgerControlRecord closed;
    closed.closed_months[3] = true;
    closed.save(QDir(f.firm.ledgerFolder()).filePath(ledger::ledger_control_file_name));
    const StockPostingOutcome refused = f.post();
    EXPECT_EQ(refused.result.status, ledger::PostingResult::Status::ClosedMonth);
    EXPECT_EQ(refused.result.message, stock_closed_month_text(3, 2026));
    EXPECT_EQ(f.journal_rows(), 0);
    EXPECT_EQ(f.stock.db.scalar(QStringLiteral("SELECT COALESCE(MAX(polozka_ucetnictvi), 0) FROM Pohyby")).toInt(), 0);
}

TEST(StockPosting, RuleLookupPassesOverRowsItCannotRead) {
    PostingFixture f;
    // Rows as another program may have stored them: an unreadable one before the usable one.
    for (const auto& [type, text] : std::vector<std::pair<int, const char*>>{
             {0, "11"}, {0, "112/4,1"}, {0, "131"}, {10, "111/1234"}, {10, "111/3"}, {10, "602"}})
        f.stock.db.insert(posting_rules_table, {{"mat_sk", 5}, {"druh_poh", type}, {"predpis", QString::fromLatin1(text)}});
    f.in.rules = read_posting_rule_texts(f.stock.db);
    const StockCard card = f.stock.card(QStringLiteral("A"));
    record_movement(f.stock.db, f.stock.control, card.id, test::StockFolder::receipt(2, 50));
    const PostingLines lines = collect_posting_lines(f.stock.db, movements_table, f.in);
    EXPECT_TRUE(lines.missing.isEmpty()) << lines.missing.join('\n').toStdString();
    QStringList keys;
    for (auto it = lines.lines.cbegin(); it != lines.lines.cend(); ++it)
        keys << QStringLiteral("%1/%2").arg(it.key().account).arg(it.key().analytic);
    EXPECT_EQ(keys, (QStringList{"111/3", "131/0"}));
    // The rule editor still shows the first row of a pair, as stored.
    EXPECT_EQ(read_posting_rules(f.stock.db).value({5, 0}), QStringLiteral("11"));
}
