#pragma once
#include "ledger/core/run_progress.h"

#include <QStringList>
#include <map>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// The check of the received-invoice books against the ledger's journal for one month: per
// invoice key, what the books say was invoiced and paid, and what the journal posted on the
// suppliers account.

// What the ledger takes as the invoice number: the supplier's number or the book's order number.
enum class CheckKey { InvoiceNumber, OrderNumber };

struct CheckLine {
    int book = 0;             // the last book that added to the line
    double invoiced = 0;      // in the month, by the books
    double paid = 0;          // in the month, by the books' slots
    int book_rows = 0;        // rows that added an invoiced amount
    double posted_invoice = 0;   // credit on the suppliers account
    double posted_payments = 0;  // debit on the suppliers account
    qint64 document = 0;      // of the last credit posting
    int credit_rows = 0;
};

enum class Verdict { Paired, Unpaired, NotEvaluated };
Verdict verdict_of(const CheckLine& line);

struct CheckRequest {
    int year = 0;   // the firm year
    int month = 0;  // 1-12
    int suppliers_account = 0;
    CheckKey key = CheckKey::InvoiceNumber;
};

struct CheckResult {
    std::map<qint64, CheckLine> lines;  // by key, in its numeric order
    QStringList paired, unpaired, not_evaluated;  // the display lines
};

// Books 1-9 of the invoicing folder, then the journal of the ledger folder; nothing when stopped.
std::optional<CheckResult> check_books_against_ledger(store::Database& invoicing, store::Database& ledger,
                                                      const CheckRequest& request,
                                                      const ledger::RunProgress& progress = {});

// The line as its page shows it (Courier): paired and unpaired pages, or the not-evaluated page.
QString paired_line_text(qint64 key, const CheckLine& line, bool blank_missing_side);
QString not_evaluated_line_text(qint64 key, const CheckLine& line);

} // namespace morvel::invoicing
