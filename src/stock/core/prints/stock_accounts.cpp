/*
 * Builds a lookup from material group to stock account: read() feeds the posting rules in
 * Pocitadlo order to add(), which brings short rules to full length and keeps the first rule of a
 * group, so the query's order decides which one counts.
 */
#include "stock/core/prints/stock_accounts.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::stock {

StockAccounts StockAccounts::read(store::Database& db) {
    StockAccounts accounts;
    if (!db.tableExists(posting_rules_table)) return accounts;
    store::Query q = db.query(QStringLiteral("SELECT mat_sk, predpis FROM Pred_zas WHERE druh_poh = 0 ORDER BY Pocitadlo"));
    while (q.next()) accounts.add(q.value(0).toInt(), q.value(1).toString());
    return accounts;
}

void StockAccounts::add(int group, const QString& rule) {
    // Short rules are widened by the length of the whole line: SSS, SSS/A and SSS/AA all become SSS/AAA.
    QString line = zero_pad(group, 2) + rule;
    // Group 5 with rule 112/1 gives 05112/1, seven characters; the zeros go in after the slash,
    // 05112/001, and 112/001 is stored.
    if (line.size() == 5) line += QStringLiteral("/000");
    else if (line.size() == 7) line.insert(6, QStringLiteral("00"));
    else if (line.size() == 8) line.insert(6, QLatin1Char('0'));
    if (!accounts_.contains(group)) accounts_.insert(group, line.mid(2));
}

QString StockAccounts::account_of(int group) const { return accounts_.value(group); }

QString StockAccounts::account_or_unknown(int group) const {
    const QString account = account_of(group);
    return account.isEmpty() ? QStringLiteral("???") + QStringLiteral("/???") : account;
}

} // namespace morvel::stock
