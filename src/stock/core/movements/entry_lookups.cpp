#include "stock/core/movements/entry_lookups.h"

#include "platform/store/database.h"

namespace morvel::stock {

std::optional<std::array<QString, 4>> partner_lines(store::Database& ledger_db, int number) {
    if (!ledger_db.tableExists(QStringLiteral("Adresy"))) return std::nullopt;
    store::Query q = ledger_db.query(
        QStringLiteral("SELECT Radek1, Radek2, Radek3, Radek4 FROM Adresy WHERE Cislo = ? ORDER BY Pocitadlo LIMIT 1"),
        {number});
    if (!q.next()) return std::nullopt;
    return std::array<QString, 4>{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()};
}

std::optional<QString> delivery_point_name(store::Database& invoicing_db, int customer, int point) {
    if (!invoicing_db.tableExists(QStringLiteral("Odb_mist"))) return std::nullopt;
    store::Query q = invoicing_db.query(
        QStringLiteral("SELECT slovy FROM Odb_mist WHERE COALESCE(Odberatel, 0) = ? AND COALESCE(Odb_misto, 0) = ? "
                       "ORDER BY rowid LIMIT 1"),
        {customer, point});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

QStringList document_runs(store::Database& stock_db, int month) {
    QStringList lines;
    auto write = [&lines](qint64 first, qint64 last) {
        lines << (first == last ? QString::number(first) : QStringLiteral("%1 až %2").arg(first).arg(last));
    };
    store::Query q = stock_db.query(
        QStringLiteral("SELECT COALESCE(doklad, 0) FROM Pohyby WHERE ucetni_obdobi = ? ORDER BY 1"), {month});
    bool open = false;
    qint64 first = 0, last = 0;
    while (q.next()) {
        const qint64 d = q.int64(0);
        if (open && d != last && d != last + 1) {
            write(first, last);
            open = false;
        }
        if (!open) first = d;
        open = true;
        last = d;
    }
    if (open) write(first, last);
    if (lines.isEmpty()) lines << QStringLiteral("      Žádný doklad") << QStringLiteral("     nebyl zúčtován.");
    return lines;
}

} // namespace morvel::stock
