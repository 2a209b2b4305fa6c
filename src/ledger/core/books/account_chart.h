#pragma once
#include "ledger/core/books/debit_credit.h"

#include <QString>

#include <map>
#include <utility>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// How an account's balance is shown: "AKT" on the debit side, "PAS" on the credit side, "ZUS" on
// the larger side. The difference debit - credit stays the same.
DebitCredit balance_on_side(const QString& kind, DebitCredit pair);

// The chart of accounts `Osnova` as the books look accounts up in it. A synthetic account as a
// whole takes the row of its analytic account looked up last when that one is of the same
// synthetic account, otherwise its first row in account order.
class AccountChart {
public:
    struct Account {
        QString kind = QStringLiteral("AKT");  // "AKT", "PAS" or "ZUS"
        QString name;
    };

    explicit AccountChart(store::Database& db);
    AccountChart() = default;

    // An account missing from the chart counts as "AKT" named "účet není v osnově".
    const Account& analytic(int su, int au);
    const Account& synthetic(int su);

    DebitCredit on_side(int su, int au, DebitCredit pair) { return balance_on_side(analytic(su, au).kind, pair); }
    DebitCredit on_side(int su, DebitCredit pair) { return balance_on_side(synthetic(su).kind, pair); }

private:
    std::map<std::pair<int, int>, Account> accounts_;  // first row of each (Su, Au)
    const Account* last_ = nullptr;
    int last_su_ = -1;
};

} // namespace morvel::ledger
