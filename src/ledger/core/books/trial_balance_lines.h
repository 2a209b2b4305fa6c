#pragma once
#include "ledger/core/books/book_period.h"
#include "ledger/core/books/debit_credit.h"

#include <QList>
#include <QString>

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

class AccountChart;

// What the trial balance prints: the month period, the range of synthetic accounts, narrow or
// wide, by cost centre or for the whole firm.
struct TrialBalanceOptions {
    BookPeriod period;
    int su_from = 1;
    int su_to = 999;
    bool wide = false;
    bool by_centre = false;

    // "verze": 3 narrow by centre, 4 wide by centre, 5 narrow firm, 6 wide firm.
    int variant() const { return by_centre ? (wide ? 4 : 3) : (wide ? 6 : 5); }
};

// One printed line of the trial balance. Amount pairs: narrow the opening state at the first day
// of the period, the period's turnover and the closing state; wide the state at 1 January, the
// period's turnover, the turnover from January and the closing state.
struct TrialBalanceLine {
    enum class Kind { Centre, Analytic, Synthetic, Total, Recapitulation };
    Kind kind = Kind::Centre;
    int su = 0, au = 0, st = 0;  // Recapitulation: su holds the account class
    QString name;                // wide prints: the account name in lower case
    std::vector<DebitCredit> amounts;
};

// The lines of the trial balance over the rows of the work table `table` (read in the order of
// `By_Tr4`): cost-centre, analytic and synthetic lines, the grand total and the ten class lines.
QList<TrialBalanceLine> trial_balance_lines(store::Database& db, const QString& table,
                                            const TrialBalanceOptions& options, AccountChart& chart);

} // namespace morvel::ledger
