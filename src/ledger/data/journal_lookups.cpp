#include "ledger/data/journal_lookups.h"

#include "platform/store/database.h"

namespace morvel::ledger {

namespace {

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

} // namespace morvel::ledger
