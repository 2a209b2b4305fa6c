#pragma once
#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"

#include <QDate>

namespace morvel::test {

// A row of a received-invoice book as the tests write it: the columns that matter to the case,
// the rest blank.
inline qint64 book_row(store::Database& db, int book, const QVariantHash& values) {
    invoicing::ensure_book(db, book);
    return db.insert(ledger::book_table_name(book), values);
}

inline QList<int> order_numbers(store::Database& db, int book) {
    QList<int> numbers;
    store::Query q = db.query(QStringLiteral("SELECT Por_cislo FROM %1 ORDER BY Pocitadlo").arg(ledger::book_table_name(book)));
    while (q.next()) numbers << q.value(0).toInt();
    return numbers;
}

} // namespace morvel::test
