#include "invoicing/core/received/received_book.h"

#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"

namespace morvel::invoicing {

QString slot_date_column(int slot) { return QStringLiteral("Zapl%1_datum").arg(slot); }
QString slot_amount_column(int slot) { return QStringLiteral("Zapl%1_Kcs").arg(slot); }

void ensure_book(store::Database& db, int book) {
    const QString table = ledger::book_table_name(book);
    if (!db.tableExists(table)) db.createTable(ledger::received_invoice_book_def(book));
}

QList<int> existing_books(store::Database& db) {
    QList<int> books;
    for (int book = ledger::first_book; book <= ledger::last_book; ++book)
        if (db.tableExists(ledger::book_table_name(book))) books << book;
    return books;
}

OrderNumber next_order_number(store::Database& db, int book) {
    store::Query q = db.query(QStringLiteral("SELECT Por_cislo, Rok FROM %1 ORDER BY Rok DESC, Por_cislo DESC, "
                                             "Pocitadlo DESC LIMIT 1")
                                  .arg(ledger::book_table_name(book)));
    if (!q.next()) return {};
    return {q.value(0).toInt() + 1, q.value(1).toInt()};
}

store::Record read_book_row(store::Database& db, int book, qint64 id) {
    store::Query q =
        db.query(QStringLiteral("SELECT * FROM %1 WHERE Pocitadlo = ?").arg(ledger::book_table_name(book)), {id});
    return q.next() ? q.record() : store::Record();
}

qint64 save_book_row(store::Database& db, int book, qint64 id, const QVariantHash& values) {
    const QString table = ledger::book_table_name(book);
    qint64 saved = id;
    db.transaction(
        [&] {
            if (id == 0) {
                saved = db.insert(table, values);
                return;
            }
            if (update_book_row(db, book, id, values) == 0)
                throw ActionError(QStringLiteral("Záznam mezitím smazal jiný program; nebyl uložen."));
        },
        {table});
    return saved;
}

int update_book_row(store::Database& db, int book, qint64 id, const QVariantHash& values) {
    QStringList sets;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << id;
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Pocitadlo = ?")
                       .arg(ledger::book_table_name(book), sets.join(QStringLiteral(", "))),
                   params);
}

void delete_book_row(store::Database& db, int book, qint64 id) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Pocitadlo = ?").arg(ledger::book_table_name(book)), {id});
}

double book_remainder(double invoiced, const std::array<double, payment_slots>& paid) {
    AmountSum remainder;
    remainder.add(invoiced);
    for (double amount : paid) remainder.add(-amount);
    double difference = remainder.value();
    difference += difference > 0 ? 0.001 : -0.001;
    return round_decimal(difference, 2, DecimalRounding::TowardZero);
}

QString padded_slot_date(const QString& text) { return zero_filled_date_text(text.trimmed()); }

} // namespace morvel::invoicing
