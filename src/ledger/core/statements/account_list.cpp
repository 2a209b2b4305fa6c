#include "ledger/core/statements/account_list.h"

namespace morvel::ledger {

namespace {

AccountItem account_item_of(const QString& item) {
    AccountItem a;
    a.negated = item.startsWith(QLatin1Char('-'));
    a.debit_only = item.endsWith(QLatin1Char('+'));
    a.credit_only = item.size() > 1 && item.endsWith(QLatin1Char('-'));
    QString mask;
    for (const QChar c : item)
        if ((c.isDigit() || c == QLatin1Char('*')) && mask.size() < 6) mask.append(c);
    QString lower = mask, upper = mask;
    lower.replace(QLatin1Char('*'), QLatin1Char('0'));
    upper.replace(QLatin1Char('*'), QLatin1Char('9'));
    lower = lower.leftJustified(6, QLatin1Char('0'));
    upper = upper.leftJustified(6, QLatin1Char('9'));
    a.su_from = lower.left(3).toInt();
    a.au_from = lower.mid(3).toInt();
    a.su_to = upper.left(3).toInt();
    a.au_to = upper.mid(3).toInt();
    return a;
}

bool names_accounts(const QString& item) {
    for (const QChar c : item)
        if (c.isDigit() || c == QLatin1Char('*')) return true;
    return false;
}

} // namespace

QList<AccountItem> parse_account_list(const QString& list) {
    QList<AccountItem> items;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString item = part.trimmed();
        if (names_accounts(item)) items.append(account_item_of(item));
    }
    return items;
}

QList<RowTerm> parse_row_list(const QString& list) {
    QList<RowTerm> terms;
    int sign = 1;
    QString digits;
    const auto flush = [&] {
        if (!digits.isEmpty()) terms.append({digits.toInt(), sign});
        digits.clear();
    };
    for (const QChar c : list) {
        if (c.isDigit()) {
            digits.append(c);
            continue;
        }
        flush();
        sign = c == QLatin1Char('+') ? 1 : -1;
    }
    flush();
    return terms;
}

} // namespace morvel::ledger
