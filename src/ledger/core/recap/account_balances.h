#pragma once
#include <QList>

#include <array>
#include <cstdint>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The balance (debit - credit, to the haller) of one synthetic and analytic account.
struct AccountBalance {
    int su = 0;
    int au = 0;
    double balance = 0;
};

// Balances at the end of `month` of `year`: the rows of that year up to the month (the opening
// month 0 included) and every row of earlier years, by account and analytic account. With
// `only_chosen`, only the synthetic accounts among `chosen` that are above 0, or every account when
// none is. A side without amounts counts as 0.
QList<AccountBalance> account_balances(store::Database& db, int month, int year,
                                       const std::array<std::int16_t, 5>& chosen, bool only_chosen);

} // namespace morvel::ledger
