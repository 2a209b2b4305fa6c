#pragma once
#include "ledger/core/books/book_period.h"
#include "ledger/core/books/debit_credit.h"
#include "platform/store/query.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <utility>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// One row of the general ledger: an analytic account's opening state (month 0: its debits and its
// credits before the first month, all cost centres together, not netted) or a journal row of the
// period.
struct GeneralLedgerRow {
    int polozka = 0;  // the journal row's `Pocitadlo`; 0 on an opening-state row
    int month = 0;
    int batch = 0;
    QDate date;
    int document = 0;
    int su = 0, au = 0, st = 0, output = 0;
    double md = 0, dal = 0;
    QString text;
    double invoice = 0;
    double nj1 = 0, nj2 = 0;
    QString origin;
    int partner = 0;

    bool is_opening() const { return month == 0; }
};

// The general ledger's rows straight from the journal, in the order of its book: by synthetic and
// analytic account, the opening state first, then by month, document, cost centre and entry.
// Opening states are summed from the journal's balances index; the rows of the period are read
// as they are printed, so the first page needs no copy of the journal. Rows of synthetic account 0
// and rows after the last month never enter; an account whose earlier debits and credits both
// sum to 0 gets no opening-state row.
class GeneralLedgerRows {
public:
    GeneralLedgerRows(store::Database& db, const BookPeriod& period);

    // Starts from the first row again.
    void restart();
    // The next row; nothing after the last.
    std::optional<GeneralLedgerRow> next();

private:
    using Account = std::pair<int, int>;
    std::optional<GeneralLedgerRow> take_period_row();

    store::Database& db_;
    BookPeriod period_;
    std::map<Account, DebitCredit> openings_;
    std::map<Account, DebitCredit>::const_iterator next_opening_;
    std::optional<store::Query> rows_;
    std::optional<GeneralLedgerRow> pending_;  // the period row read ahead
};

} // namespace morvel::ledger
