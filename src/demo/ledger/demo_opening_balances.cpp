#include "demo/ledger/demo_opening_balances.h"

#include "assets/core/tables/asset_tables.h"
#include "demo/ledger/demo_journal.h"
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/reports/herd_stock.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "stock/core/posting/posting_rules.h"
#include "stock/core/tables/stock_tables.h"

#include <QDate>
#include <cmath>
#include <map>

namespace morvel::demo {

namespace {

const QString opening_text = QStringLiteral("počáteční stav z evidence");

using Account = std::pair<int, int>;

// Debit minus credit per account, in millionths so that nothing gathers noise.
struct OpeningSides {
    std::map<Account, AmountSum> balance;
    void debit(Account a, double amount) { balance[a].add(amount); }
    void credit(Account a, double amount) { balance[a].add(-amount); }
};

void add_assets(const QString& firm_folder, int year, OpeningSides& sides) {
    const QString folder = find_entry(firm_folder, QStringLiteral("Inv_maj"));
    if (folder.isEmpty()) return;
    store::Database db(folder);
    if (!db.tableExists(assets::register_table)) return;
    store::Query q = db.query(
        QStringLiteral("SELECT d.maj_ucet_su, d.maj_ucet_au, d.Vstupni_cena_ucetni_11, COALESCE(d.Opravky_ucetni_11, 0), "
                       "r.U5, r.U6 FROM %1 d LEFT JOIN %2 r ON r.Kod = d.Ucetni_skupina WHERE d.Rok_zarazeni < ?")
            .arg(assets::register_table, assets::posting_rules_table),
        {year});
    while (q.next()) {
        sides.debit({q.value(0).toInt(), q.value(1).toInt()}, q.value(2).toDouble());
        if (q.value(3).toDouble() != 0) sides.credit({q.value(4).toInt(), q.value(5).toInt()}, q.value(3).toDouble());
    }
}

void add_herd(const QString& firm_folder, OpeningSides& sides) {
    const QString folder = find_entry(firm_folder, QStringLiteral("Zodoziv"));
    if (folder.isEmpty()) return;
    store::Database db(folder);
    if (!db.tableExists(livestock::item_records_table)) return;
    livestock::LivestockCodeLists lists;
    lists.load(db);
    for (const livestock::HerdStock& s : livestock::herd_stock(db, lists, {}, 0, false)) {
        const livestock::Category* c = lists.category(s.category);
        if (c) sides.debit({c->synthetic_account, c->analytic_account}, s.value);
    }
    store::Query q = db.query(QStringLiteral("SELECT Kategorie, TOTAL(opravky_0) FROM %1 WHERE "
                                             "COALESCE(mesic_zuctovani_zar, 0) = 0 GROUP BY Kategorie")
                                  .arg(livestock::item_records_table));
    while (q.next()) {
        const livestock::Category* c = lists.category(q.value(0).toInt());
        if (c && c->record_kind == livestock::ItemRecordsWithAssets && q.value(1).toDouble() != 0)
            sides.credit({86, c->analytic_account}, q.value(1).toDouble());
    }
}

// What each card held before its first movement, on the stock account of its group.
void add_stock(const QString& firm_folder, OpeningSides& sides) {
    const QString folder = find_entry(firm_folder, QStringLiteral("Zudodo"));
    if (folder.isEmpty()) return;
    store::Database db(folder);
    if (!db.tableExists(stock::cards_table) || !db.tableExists(stock::movements_table)) return;
    const QMap<std::pair<int, int>, QStringList> rules = stock::read_posting_rule_texts(db);
    store::Query q = db.query(
        QStringLiteral("SELECT c.mat_sk, TOTAL(c.Kcs_celkem) - COALESCE((SELECT TOTAL(p.celkem_Kc) FROM %2 p WHERE "
                       "p.mat_sk = c.mat_sk), 0) FROM %1 c GROUP BY c.mat_sk")
            .arg(stock::cards_table, stock::movements_table));
    while (q.next()) {
        const std::optional<stock::PostingRule> rule =
            stock::first_valid_rule(rules.value({q.value(0).toInt(), stock::asset_rule_type}), true);
        const double value = std::round(q.value(1).toDouble() * 100) / 100;
        if (rule && value != 0) sides.debit({rule->account, rule->analytic}, value);
    }
}

ledger::JournalRow opening_row(const QDate& date, Account account, double debit, double credit, const QString& text) {
    return {{QStringLiteral("Mesic_zuctovani"), 0},       {QStringLiteral("Datum_Zuctovani"), date},
            {QStringLiteral("Doklad"), 1},                {QStringLiteral("Su"), account.first},
            {QStringLiteral("Au"), account.second},       {QStringLiteral("St"), 0},
            {QStringLiteral("Vykon"), 0},                 {QStringLiteral("Kcs_MD"), debit},
            {QStringLiteral("Kcs_Dal"), credit},          {QStringLiteral("Kcs"), debit + credit},
            {QStringLiteral("Text"), text}};
}

} // namespace

void add_demo_register_opening_balances(const QString& firm_folder, int year) {
    store::Database ledger(resolve_path(firm_folder + QStringLiteral("/Ucet")));
    if (ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 0 AND Text = ?"), {opening_text})
            .toInt() > 0)
        return;
    OpeningSides sides;
    add_assets(firm_folder, year, sides);
    add_herd(firm_folder, sides);
    add_stock(firm_folder, sides);
    const QDate date(year, 1, 1);
    constexpr Account opening_account{701, 0}, equity{428, 0};
    QList<ledger::JournalRow> rows;
    AmountSum net;
    for (const auto& [account, sum] : sides.balance) {
        const double amount = sum.value();
        if (amount == 0) continue;
        net.add(amount);
        if (amount > 0) {
            rows << opening_row(date, account, amount, 0, opening_text) << opening_row(date, opening_account, 0, amount, opening_text);
        } else {
            rows << opening_row(date, opening_account, -amount, 0, opening_text) << opening_row(date, account, 0, -amount, opening_text);
        }
    }
    if (rows.isEmpty()) return;
    // What the registers hold is the firm's own capital: 701 closes on equity.
    const double capital = net.value();
    if (capital > 0)
        rows << opening_row(date, opening_account, capital, 0, opening_text) << opening_row(date, equity, 0, capital, opening_text);
    else if (capital < 0)
        rows << opening_row(date, equity, -capital, 0, opening_text) << opening_row(date, opening_account, 0, -capital, opening_text);
    post_manual_rows(ledger, rows, year);
}

} // namespace morvel::demo
