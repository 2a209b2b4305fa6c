#pragma once
#include "platform/store/record.h"

#include <QList>
#include <QVariantHash>
#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// The received-invoice books Kniha1..Kniha9 of the invoicing folder (their layout is the ledger
// core's), as the invoicing program reads and writes them. Rows are found by `Pocitadlo`.

inline const QString book_row_order = QStringLiteral("Rok, Por_cislo, Pocitadlo");
constexpr int payment_slots = 5;

QString slot_date_column(int slot);   // 1-5: "Zapl1_datum"
QString slot_amount_column(int slot); // 1-5: "Zapl1_Kcs"

// Creates the book when its file is missing.
void ensure_book(store::Database& db, int book);
// The books 1-9 whose file exists.
QList<int> existing_books(store::Database& db);

// The number a new row is proposed: the last row in book order + 1 with that row's year; 1 and
// year 0 in an empty book.
struct OrderNumber {
    int order = 1;
    int year = 0;
};
OrderNumber next_order_number(store::Database& db, int book);

// The row, or an empty record when another program has deleted it.
store::Record read_book_row(store::Database& db, int book, qint64 id);
// Writes `values` over the row `id`, or appends them when `id` is 0; returns the row's id.
// A row that has meanwhile gone is not written again: ActionError.
qint64 save_book_row(store::Database& db, int book, qint64 id, const QVariantHash& values);
// Writes `values` over the row `id` inside the caller's transaction; the rows changed (0 or 1).
int update_book_row(store::Database& db, int book, qint64 id, const QVariantHash& values);
void delete_book_row(store::Database& db, int book, qint64 id);

// The remainder to pay: invoiced less the slots, cut to hallers after a thousandth is added to a
// positive difference (or taken from any other), so that noise never loses a haller.
double book_remainder(double invoiced, const std::array<double, payment_slots>& paid);
// A slot date as every reader takes it: a one-digit day or month gets its "0".
QString padded_slot_date(const QString& text);

} // namespace morvel::invoicing
