/*
 * Condenses an open-item table into a work table with one row per invoice, adding the partner's
 * name, IC and seat. The database groups and sums the items, the address lookup fills in the
 * partner, and the finished rows are inserted together. The caller owns the returned `WorkTable`.
 */
#include "ledger/core/saldo/summary_table.h"

#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

store::TableDef summary_table_def() {
    return store::TableBuilder(QStringLiteral("SA"))
        .text("ID", 32)
        .text("Nazev", 30)
        .text("IC", 15)
        .text("Stat", 3)
        .text("Sidlo", 50)
        .integer("Cislo_vuradur")
        .text("PV", 7)
        .text("Mena", 3)
        .integer("Fakturovano")
        .integer("Neuhrazeno")
        .date("Datum_vystaveni")
        .date("Datum_splatnosti")
        .primaryIndex("Index1", {"ID"})
        .index("By_Nazev", {"Nazev", "ID"});
}

QString seat_of(const PartnerAddress& a) {
    QStringList parts;
    for (int i = 1; i < 4; ++i)
        if (is_not_blank(a.lines[i])) parts << a.lines[i].trimmed();
    return parts.join(QStringLiteral(", "));
}

std::unique_ptr<WorkTable> build_summary_table(store::Database& db, const QString& open_item_table,
                                               const PartnerAddresses& addresses) {
    auto table = std::make_unique<WorkTable>(db, summary_table_def(), QStringLiteral("SA"));
    store::Query q = db.query(QStringLiteral("SELECT PV, Dod_odb, Cfa, SUM(Fakturovano), "
                                             "SUM(Fakturovano) - SUM(Zaplaceno), MAX(Datum_vystaveni), "
                                             "MAX(Datum_splatnosti) FROM %1 GROUP BY PV, Dod_odb, Cfa")
                                  .arg(open_item_table));
    // Stat and Mena are constants in the statement, so its ten placeholders must match the ten
    // values of a row below in number and order.
    const QString insert = QStringLiteral("INSERT INTO %1 (ID, Nazev, IC, Stat, Sidlo, Cislo_vuradur, PV, Mena, "
                                          "Fakturovano, Neuhrazeno, Datum_vystaveni, Datum_splatnosti) "
                                          "VALUES (?, ?, ?, 'CZ', ?, ?, ?, 'CZK', ?, ?, ?, ?)")
                               .arg(table->name());
    QList<QVariantList> rows;
    while (q.next()) {
        // A partner without an address gives a null pointer; the invoice is still listed, with
        // name, IC and seat empty.
        const PartnerAddress* a = addresses.find(int(q.int64(1)));
        // Both amounts are rounded to whole units separately, after summing: 1000.40 invoiced and
        // 500.20 paid give 1000 and 500.
        rows << QVariantList{new_guid_hex(),
                             a ? a->lines[0] : QString(),
                             a ? a->ico : QString(),
                             a ? seat_of(*a) : QString(),
                             q.value(2).toLongLong(),
                             q.value(0),
                             qint64(round_decimal(q.value(3).toDouble(), 0)),
                             qint64(round_decimal(q.value(4).toDouble(), 0)),
                             q.value(5),
                             q.value(6)};
    }
    // Runs after the query has been read to its end, so no insert happens while groups are still
    // being fetched.
    db.transaction([&] { for (const QVariantList& r : rows) db.exec(insert, r); }, {table->name()});
    return table;
}

} // namespace morvel::ledger
