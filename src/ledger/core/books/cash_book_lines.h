#pragma once
#include "ledger/core/books/book_period.h"
#include "ledger/core/books/debit_credit.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// One printed line of the cash book.
struct CashBookLine {
    enum class Kind { Heading, Opening, Row, MonthTurnover, MonthBalance, PeriodTurnover, End };
    Kind kind = Kind::Row;
    QString label;
    QString edge;  // the analytic account's heading, at the left and the right edge
    QString au, month, polozka, date, document, text;
    DebitCredit amount;     // receipt (debit) and expense (credit)
    QString receipt, expense;
    double balance = 0;     // the running balance after the line
    QString balance_text;
};

// "POKLADNÍ  KNIHA  -  03 / 2026" or "POKLADNÍ  KNIHA  01 - 03 / 2026".
QString cash_book_title(const BookPeriod& period);

// The cash book's lines over its work table: per analytic account its heading, opening state,
// rows with the running balance, each month's turnover and balance at its last day, and (for a
// range of months) the period's turnover; the balance starts again at each analytic account.
QList<CashBookLine> cash_book_lines(store::Database& db, const QString& table, int cash_account,
                                    const BookPeriod& period);

} // namespace morvel::ledger
