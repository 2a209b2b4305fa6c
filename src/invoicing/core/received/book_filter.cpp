/*
 * Reads one received-invoice book, narrowed and ordered by a BookFilter. read_book turns each
 * filled edit and each choice into an SQL condition, joins them with AND and takes the ordering
 * from order_by. Typed values travel apart from the SQL text as bound parameters, so conditions
 * and values have to be added in the same order.
 */
#include "invoicing/core/received/book_filter.h"

#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"

namespace morvel::invoicing {

namespace {

// Every ordering ends with Pocitadlo, so rows tied on the chosen column still have a defined
// order.
QString order_by(BookSort sort) {
    switch (sort) {
    case BookSort::Order: return QStringLiteral("Rok, Por_cislo, Pocitadlo");
    case BookSort::Invoice: return QStringLiteral("Cfa, Pocitadlo");
    case BookSort::Invoiced: return QStringLiteral("Fakturovano, Pocitadlo");
    case BookSort::Remainder: return QStringLiteral("Zbyva, Pocitadlo");
    case BookSort::Due: return QStringLiteral("Datum_splatnosti, Pocitadlo");
    case BookSort::Supplier: return QStringLiteral("Dodavatel, Pocitadlo");
    case BookSort::Account: return QStringLiteral("Ucet, Pocitadlo");
    }
    return QStringLiteral("Pocitadlo");
}

const QString unpaid = QStringLiteral("(Zbyva < -0.005 OR Zbyva > 0.005)");
const QString blocked = QStringLiteral("COALESCE(blok, 0) <> 0");

} // namespace

QStringList book_sort_names() {
    // The names stand in the order of the BookSort values; a new sort has to be added at the same
    // position in both.
    return {QStringLiteral("Pořadové číslo"),     QStringLiteral("Číslo faktury"),   QStringLiteral("Fakturovaná částka"),
            QStringLiteral("Zbývá uhradit"),      QStringLiteral("Datum splatnosti"), QStringLiteral("Číslo dodavatele"),
            QStringLiteral("Bankovní účet")};
}

QList<store::Record> read_book(store::Database& db, int book, const BookFilter& f, int firm_year) {
    QStringList where;
    QVariantList params;
    if (!f.order.trimmed().isEmpty()) {
        where << QStringLiteral("Por_cislo = ? AND Rok = ?");
        // Two values for the two marks of this condition; an order number repeats from year to
        // year, so it is tied to the firm year.
        params << f.order.trimmed().toLongLong() << firm_year;
    }
    if (!f.invoice.trimmed().isEmpty()) {
        where << QStringLiteral("Cfa = ?");
        params << f.invoice.trimmed().toDouble();
    }
    if (!f.amount.trimmed().isEmpty()) {
        where << QStringLiteral("Fakturovano = ?");
        params << QString(f.amount.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    if (!f.supplier.trimmed().isEmpty()) {
        where << QStringLiteral("Dodavatel = ?");
        params << f.supplier.trimmed().toLongLong();
    }
    if (f.posted == PostedChoice::Unposted) where << QStringLiteral("COALESCE(Mesic_zuctovani, 0) = 0");
    if (f.posted == PostedChoice::Posted) where << QStringLiteral("Mesic_zuctovani > 0");
    switch (f.payment) {
    case PaymentChoice::All: break;
    case PaymentChoice::UnpaidAll: where << unpaid; break;
    // In SQL, NOT covers the whole comparison after it, so rows with a null blok count as
    // unblocked.
    case PaymentChoice::UnpaidUnblocked: where << unpaid << QStringLiteral("NOT ") + blocked; break;
    case PaymentChoice::UnpaidBlocked: where << unpaid << blocked; break;
    case PaymentChoice::Paid: where << QStringLiteral("Zbyva > -0.005 AND Zbyva < 0.005"); break;
    }
    const QString sql = QStringLiteral("SELECT * FROM %1%2 ORDER BY %3")
                            .arg(ledger::book_table_name(book),
                                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                 order_by(f.sort));
    return db.query(sql, params).all();
}

} // namespace morvel::invoicing
