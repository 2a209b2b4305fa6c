#pragma once
#include <QList>
#include <QString>

namespace morvel::ledger {

// One item of a statement row's account list: "311", "3110*", "-395", "343+", "343-".
struct AccountItem {
    bool negated = false;     // leading "-": the item's value is subtracted
    bool debit_only = false;  // trailing "+": only a zero or debit balance counts
    bool credit_only = false; // trailing "-": only a zero or credit balance counts
    int su_from = 0, su_to = 999;
    int au_from = 0, au_to = 999;

    // A whole synthetic account, which the grouped balances answer without a range query.
    bool wholeSynthetic() const { return su_from == su_to && au_from == 0 && au_to == 999; }
};

// The items of a comma-separated list; blank items (and items without a digit or "*") are left
// out, since they would otherwise stand for every account.
QList<AccountItem> parse_account_list(const QString& list);

// A row list such as "1+2-3": each row number with the sign of the last character before it
// ("+" adds, any other character subtracts, none adds).
struct RowTerm {
    int line = 0;
    int sign = 1;
};
QList<RowTerm> parse_row_list(const QString& list);

} // namespace morvel::ledger
