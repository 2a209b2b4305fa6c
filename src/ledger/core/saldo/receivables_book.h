#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/saldo/saldo_print.h"
#include "platform/date_value.h"

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// "Kniha pohledávek" and "Kniha závazků" (TForm127): one line per invoice of the year posted on a
// customer or supplier open-item account.
enum class BookSide { Receivables, Payables };

struct BookLimitTexts {
    QString cfa_from, cfa_to, partner_from, partner_to, month_from, month_to, su;
};
struct BookLimits {
    double cfa_from = 1, cfa_to = 999999999999.0;
    int partner_from = 0, partner_to = 99999;
    int month_from = 1, month_to = 12;
    int su = -1;  // -1: every open-item account of the side
};
BookLimits read_book_limits(const BookLimitTexts& texts);

// The message that refuses an account of the other side or none at all; empty when it is fine.
QString book_account_error(BookSide side, const LedgerControlRecord& control, int su);
// The warning about the month interval; empty when it is fine. The book follows it regardless.
QString book_month_warning(const BookLimits& limits);
QString book_restriction(BookSide side, const BookLimits& limits);
QString book_title(BookSide side);

struct BookLine {
    double cfa = 0;
    int partner = 0;
    double invoiced = 0, remaining = 0;
    DateValue issued, due;
    int month = 0;
    qint64 doklad = 0;
    int su = 0, au = 0;
    QString address;  // the first and fourth address line of the invoice's posting
};

// The book's lines, receivables by invoice number, payables by issue date.
QList<BookLine> book_lines(store::Database& db, const LedgerControlRecord& control, int year, BookSide side,
                           const BookLimits& limits);

report::Report book_report(BookSide side);
SaldoPrintLines book_print_lines(const QList<BookLine>& lines);

} // namespace morvel::ledger
