#pragma once
#include "platform/store/record.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// What the book window's grid shows: the filter panel's edits, its two choices and the order.
enum class PostedChoice { All, Unposted, Posted };
enum class PaymentChoice { All, UnpaidAll, UnpaidUnblocked, UnpaidBlocked, Paid };
enum class BookSort { Order, Invoice, Invoiced, Remainder, Due, Supplier, Account };

struct BookFilter {
    QString order;     // of the firm year
    QString invoice;
    QString amount;    // invoiced, "1234,5" or "1234.5"
    QString supplier;
    PostedChoice posted = PostedChoice::All;
    PaymentChoice payment = PaymentChoice::All;
    BookSort sort = BookSort::Order;
};

QStringList book_sort_names();

// The rows of the book the filter lets through, in its order; every typed value is bound.
QList<store::Record> read_book(store::Database& db, int book, const BookFilter& filter, int firm_year);

} // namespace morvel::invoicing
