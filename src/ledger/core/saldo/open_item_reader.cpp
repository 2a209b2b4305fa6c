/*
 * Reads an open-item work table back into SaldoRow values, sorted by the fields of a named order
 * from open_item_table_def. Since just the field list is used, the index itself need not exist in
 * the table.
 */
#include "ledger/core/saldo/open_item_reader.h"

#include "ledger/core/saldo/open_item_table.h"
#include "platform/store/database.h"

#include <QDate>

namespace morvel::ledger {

namespace {

DateValue date_at(const store::Query& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? DateValue() : DateValue::fromDate(v.toDate());
}

} // namespace

std::vector<SaldoRow> read_open_items(store::Database& db, const QString& table, const QString& index) {
    QStringList order;
    for (const store::IndexDef& i : open_item_table_def().indexes)
        if (i.name.compare(index, Qt::CaseInsensitive) == 0) order = i.fields;
    // An unknown order name falls back to Pocitadlo, the order in which the rows were inserted.
    if (order.isEmpty()) order << QStringLiteral("Pocitadlo");
    // The values below are fetched by position, so a column added or moved here shifts the numbers
    // in the loop: A1 to A4 are 14 to 17.
    store::Query q = db.query(
        QStringLiteral("SELECT PV, Datum_zuctovani, Mesic_zuctovani, Rok_zuctovani, Polozka, Doklad, Su, Au, FaPl, Kcs, "
                       "Cfa, Datum_vystaveni, Datum_splatnosti, Dod_odb, A1, A2, A3, A4, Md, Dal, Text FROM %1 "
                       "ORDER BY %2")
            .arg(table, order.join(QStringLiteral(", "))));
    std::vector<SaldoRow> rows;
    while (q.next()) {
        SaldoRow r;
        r.received = q.value(0).toString() == saldo_received;
        r.posted = date_at(q, 1);
        r.month = int(q.int64(2));
        r.year = int(q.int64(3));
        r.polozka = q.int64(4);
        r.doklad = q.int64(5);
        r.su = int(q.int64(6));
        r.au = int(q.int64(7));
        // Whatever is not "FA" counts as a payment, null included.
        r.invoice = q.value(8).toString() == QLatin1String("FA");
        r.amount = q.value(9).toDouble();
        r.cfa = q.value(10).toDouble();
        r.issued = date_at(q, 11);
        r.due = date_at(q, 12);
        r.partner = int(q.int64(13));
        for (int i = 0; i < 4; ++i) r.address[i] = q.value(14 + i).toString();
        r.md = q.value(18).toDouble();
        r.dal = q.value(19).toDouble();
        r.text = q.value(20).toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace morvel::ledger
