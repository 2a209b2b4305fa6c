#include "ledger/core/statements/statement_coverage.h"

#include "ledger/core/statements/account_list.h"
#include "ledger/core/statements/statement_table.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/text_format.h"

#include <cmath>
#include <map>

namespace morvel::ledger {

namespace {

using Account = std::pair<int, int>;

bool covers(const AccountItem& item, const Account& a) {
    return a.first >= item.su_from && a.first <= item.su_to && a.second >= item.au_from && a.second <= item.au_to;
}

// The balance the statements give an item: the sum over every account it covers.
double item_balance(const AccountItem& item, const std::map<Account, double>& balances) {
    double sum = 0;
    for (const auto& [account, balance] : balances)
        if (covers(item, account)) sum += balance;
    return sum;
}

int rows_taking(const Account& account, const QList<std::pair<QList<AccountItem>, bool>>& rows,
                const std::map<Account, double>& balances) {
    int taking = 0;
    for (const auto& [items, signed_items] : rows)
        for (const AccountItem& item : items) {
            if (!covers(item, account)) continue;
            if (signed_items && (item.debit_only || item.credit_only)) {
                const double balance = item_balance(item, balances);
                if ((item.debit_only && balance < 0) || (item.credit_only && balance > 0)) continue;
            }
            ++taking;
        }
    return taking;
}

QString account_text(const MistakenAccount& a) {
    return a.au == 0 ? synthetic_account_text(a.su) : synthetic_account_text(a.su) + QLatin1Char('/') + QString::number(a.au);
}

QString rows_text(int rows) {
    return rows == 0 ? QStringLiteral("není v žádném řádku") : QStringLiteral("je na %1 řádcích").arg(rows);
}

} // namespace

QList<MistakenAccount> accounts_not_taken_once(store::Database& db, const StatementRequest& request) {
    // The period of the statements: opening balances, earlier years and the year up to the month.
    std::map<Account, double> balances;
    store::Query q = db.query(QStringLiteral("SELECT Su, Au, COALESCE(SUM(Kcs_MD), 0) - COALESCE(SUM(Kcs_Dal), 0) FROM Uctovano "
                                             "WHERE Mesic_zuctovani = 0 OR Rok_zuctovani < ? OR (Mesic_zuctovani <= ? AND "
                                             "Rok_zuctovani = ?) GROUP BY Su, Au"),
                              {request.year, request.month, request.year});
    while (q.next()) balances[{q.value(0).toInt(), q.value(1).toInt()}] = std::round(q.value(2).toDouble() * 100) / 100;

    QList<std::pair<QList<AccountItem>, bool>> balance_sheet, profit_and_loss;
    for (const StatementRow& row : read_all_statement_rows(db)) {
        if (row.type != QLatin1String("U")) continue;
        if (row.section == QLatin1String("Z"))
            profit_and_loss.append({parse_account_list(row.accounts), false});
        else
            balance_sheet.append({parse_account_list(row.accounts + QLatin1Char(',') + row.corrections), true});
    }
    QList<MistakenAccount> mistaken;
    for (const auto& [account, balance] : balances) {
        if (balance == 0) continue;
        MistakenAccount a{account.first, account.second, balance, rows_taking(account, balance_sheet, balances),
                          rows_taking(account, profit_and_loss, balances)};
        if (a.balance_sheet_rows != 1 || a.profit_and_loss_rows != (a.taken_by_profit_and_loss() ? 1 : 0)) mistaken << a;
    }
    return mistaken;
}

QStringList mistaken_account_texts(const QList<MistakenAccount>& accounts) {
    QStringList texts;
    for (const MistakenAccount& a : accounts) {
        const QString account = QStringLiteral("Účet %1 se zůstatkem %2 Kč").arg(account_text(a), format_grouped(a.balance));
        if (a.balance_sheet_rows != 1) texts << QStringLiteral("%1 %2 rozvahy.").arg(account, rows_text(a.balance_sheet_rows));
        if (a.profit_and_loss_rows != (a.taken_by_profit_and_loss() ? 1 : 0))
            texts << QStringLiteral("%1 %2 výkazu zisku a ztráty.").arg(account, rows_text(a.profit_and_loss_rows));
    }
    return texts;
}

} // namespace morvel::ledger
