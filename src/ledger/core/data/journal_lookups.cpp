/*
 * Small read-only queries on the ledger database, which answer a missing row with an empty text or
 * zero sums instead of an error.
 */
#include "ledger/core/data/journal_lookups.h"

#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

// The column name goes in through arg() because SQL placeholders bind values, not identifiers.
// Callers must therefore pass a fixed column name and never typed text; the value itself is bound.
QString first_posting_date(store::Database& db, const QString& column, const QVariant& value) {
    store::Query q = db.query(QStringLiteral("SELECT Datum_Zuctovani FROM Uctovano WHERE %1 = ? LIMIT 1").arg(column),
                              {value});
    if (!q.next()) return {};
    const DateValue date = q.record().date(QStringLiteral("Datum_Zuctovani"));
    return date.isNull() ? QString() : date.toText();
}

} // namespace

QString journal_date_by_document(store::Database& ledger_db, int doklad) {
    if (doklad == 0) return {};
    return first_posting_date(ledger_db, QStringLiteral("Doklad"), doklad);
}

QString journal_date_by_invoice(store::Database& ledger_db, const QString& cfa) {
    bool ok = false;
    const double number = cfa.trimmed().toDouble(&ok);
    if (!ok) return {};
    return first_posting_date(ledger_db, QStringLiteral("Cfa"), number);
}

JournalDocumentSums document_totals(store::Database& ledger_db, int month, int year, int doklad) {
    store::Query q = ledger_db.query(QStringLiteral("SELECT SUM(Kcs_MD), SUM(Kcs_Dal) FROM Uctovano "
                                                    "WHERE Mesic_zuctovani = ? AND Rok_zuctovani = ? AND Doklad = ?"),
                                     {month, year, doklad});
    JournalDocumentSums totals;
    // SUM without GROUP BY returns one row even when nothing matches; its NULL values read as 0.
    if (q.next()) totals = {q.value(0).toDouble(), q.value(1).toDouble()};
    return totals;
}

QString cost_centre_text(store::Database& ledger_db, int centre) {
    if (!ledger_db.tableExists(QStringLiteral("Stredisk"))) return {};
    store::Query q = ledger_db.query(QStringLiteral("SELECT Pocitadlo, Text FROM Stredisk WHERE Stred = ?"), {centre});
    // A centre whose Pocitadlo is empty, zero or negative is treated as missing.
    if (!q.next() || q.value(0).toLongLong() <= 0) return {};
    return q.value(1).toString();
}

} // namespace morvel::ledger
