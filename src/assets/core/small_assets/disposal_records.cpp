/*
 * Lists, saves and deletes the records of disposed small assets in the table Dhim_vyr. Reading
 * turns each row into a DisposalRecord and saving maps it back to the same columns, so a new field
 * has to be added on both sides. The row number Pocitadlo ties a record to its row.
 */
#include "assets/core/small_assets/disposal_records.h"

#include "assets/core/small_assets/small_asset.h"
#include "assets/core/tables/asset_tables.h"
#include "platform/store/database.h"

namespace morvel::assets {

QList<DisposalRecord> list_disposals(store::Database& db) {
    // Letter case is ignored in the number, and Pocitadlo last keeps records of equal month and
    // number in a fixed order.
    store::Query q = db.query(QStringLiteral("SELECT * FROM Dhim_vyr ORDER BY Mes_vyr, Cislo COLLATE NOCASE, Pocitadlo"));
    QList<DisposalRecord> out;
    while (q.next()) {
        const store::Record r = q.record();
        DisposalRecord d;
        d.row = r.value(QStringLiteral("Pocitadlo")).toLongLong();
        d.centre = r.integer(QStringLiteral("Stred"));
        d.room = r.integer(QStringLiteral("Mistnost"));
        d.person = r.integer(QStringLiteral("Osoba"));
        d.group = r.integer(QStringLiteral("Skupina"));
        d.number = r.text(QStringLiteral("Cislo"));
        d.name = r.text(QStringLiteral("Nazev"));
        d.pieces = r.integer(QStringLiteral("Kusy"));
        d.price = r.number(QStringLiteral("Cena"));
        d.total = r.number(QStringLiteral("Celkem"));
        d.document = r.integer(QStringLiteral("Doklad"));
        d.text = r.text(QStringLiteral("Text"));
        d.month = r.integer(QStringLiteral("Mes_vyr"));
        // The table may lack this column, in which case the keys are left empty.
        d.keys = r.contains(QStringLiteral("Klice")) ? r.text(QStringLiteral("Klice")) : QString();
        out << d;
    }
    return out;
}

qint64 save_disposal_record(store::Database& db, DisposalRecord d) {
    // The total is worked out again from pieces and price, so whatever d.total holds is ignored. A
    // document number of 0 means none and is stored as NULL.
    QVariantHash values{{QStringLiteral("Stred"), d.centre},   {QStringLiteral("Mistnost"), d.room},
                        {QStringLiteral("Osoba"), d.person},   {QStringLiteral("Skupina"), d.group},
                        {QStringLiteral("Cislo"), d.number.toUpper()}, {QStringLiteral("Nazev"), d.name},
                        {QStringLiteral("Kusy"), d.pieces},    {QStringLiteral("Cena"), d.price},
                        {QStringLiteral("Celkem"), small_asset_total(d.pieces, d.price)},
                        {QStringLiteral("Doklad"), d.document == 0 ? QVariant() : QVariant(d.document)},
                        {QStringLiteral("Text"), d.text},      {QStringLiteral("Mes_vyr"), d.month},
                        {QStringLiteral("Klice"), d.keys.toUpper()}};
    // Row 0 marks a record not yet stored; the caller gets the row number back either way.
    if (d.row == 0) return db.insert(disposals_table, values);
    update_asset_row(db, disposals_table, d.row, values);
    return d.row;
}

void delete_disposal_record(store::Database& db, qint64 row) {
    db.exec(QStringLiteral("DELETE FROM Dhim_vyr WHERE Pocitadlo = ?"), {row});
}

} // namespace morvel::assets
