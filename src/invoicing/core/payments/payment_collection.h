#pragma once
#include "invoicing/core/payments/payment_item.h"
#include "platform/store/record.h"

#include <QList>
#include <functional>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// How far a run over the books got: row `done` of `total` in book `book`; false asks it to stop.
using BookProgress = std::function<bool(int book, qint64 done, qint64 total)>;

// No payment date is repeated.
constexpr int no_repeated_date = -1;

// The books a run takes, and which of their rows.
struct PaymentBooks {
    std::array<bool, 9> books{};
    // A payment date (yyyymmdd) whose payments are made again: they count as unpaid.
    int repeated_date = no_repeated_date;
    bool blocked_too = false;  // "Všechny" in place of "Nezablokované faktury"
};

// The latest payment date found in the books read, with its count and sum.
struct LastPayment {
    int date_key = 0;  // yyyymmdd
    QString date_text;
    int count = 0;
    double sum = 0;

    // "1.3.2026 uhrazeno 2 položek ve výši 1 500,00 Kč"; empty when none was found.
    QString label() const;
};

struct Collection {
    QList<PaymentItem> items;  // in the books' order, book by book
    LastPayment last_payment;
};

// "Nevybrali jste žádnou KNIHU - není co zpracovat." when no book is chosen.
std::optional<QString> no_book_chosen(const PaymentBooks& books);

// The books chosen but missing each ask whether to go on without them (ask_yes_no); an answer
// No, or a stop asked through `progress`, gives nothing.
std::optional<QList<int>> books_to_read(store::Database& db, const PaymentBooks& books);

// The unpaid rows of the chosen books. A row of a repeated date comes back with those payments
// as its amount to pay. Nothing when a missing book or `progress` stopped the run.
std::optional<Collection> collect_unpaid(store::Database& db, const PaymentBooks& books,
                                         const BookProgress& progress = {});

// The rows of book `book` in the order they were written.
QList<store::Record> book_rows(store::Database& db, int book);

// A slot's date text as yyyymmdd; 0 when it is blank or no date.
int slot_date_key(const QString& text);

} // namespace morvel::invoicing
