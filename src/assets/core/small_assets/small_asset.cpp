#include "assets/core/small_assets/small_asset.h"

#include "assets/core/tables/asset_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <cmath>

namespace morvel::assets {

SmallAsset SmallAsset::from_record(const store::Record& r) {
    SmallAsset a;
    a.row = r.value(QStringLiteral("Pocitadlo")).toLongLong();
    a.centre = r.integer(QStringLiteral("Stred"));
    a.room = r.integer(QStringLiteral("Mistnost"));
    a.person = r.integer(QStringLiteral("Osoba"));
    a.group = r.integer(QStringLiteral("Skupina"));
    a.number = r.text(QStringLiteral("Cislo"));
    a.name = r.text(QStringLiteral("Nazev"));
    a.pieces = r.integer(QStringLiteral("Kusy"));
    a.price = r.number(QStringLiteral("Cena"));
    a.total = r.number(QStringLiteral("Celkem"));
    a.month = r.integer(QStringLiteral("Mes_zar"));
    a.year = r.integer(QStringLiteral("Rok_zar"));
    a.accountSu = r.integer(QStringLiteral("maj_ucet_su"));
    a.accountAu = r.integer(QStringLiteral("maj_ucet_au"));
    a.keys = r.text(QStringLiteral("Klice"));
    return a;
}

double small_asset_total(int pieces, double price) { return std::round(double(pieces) * price * 100.0) / 100.0; }

QString missing_pieces_text() { return QStringLiteral("Není zadané množství, záznam nelze uložit."); }

qint64 save_small_asset(store::Database& db, SmallAsset item) {
    if (item.pieces == 0) throw ActionError(missing_pieces_text());
    const QVariantHash values{
        {QStringLiteral("Stred"), item.centre},          {QStringLiteral("Mistnost"), item.room},
        {QStringLiteral("Osoba"), item.person},          {QStringLiteral("Skupina"), item.group},
        {QStringLiteral("Cislo"), item.number.toUpper()}, {QStringLiteral("Nazev"), item.name},
        {QStringLiteral("Kusy"), item.pieces},           {QStringLiteral("Cena"), item.price},
        {QStringLiteral("Celkem"), small_asset_total(item.pieces, item.price)},
        {QStringLiteral("Mes_zar"), item.month},         {QStringLiteral("Rok_zar"), item.year},
        {QStringLiteral("maj_ucet_su"), item.accountSu}, {QStringLiteral("maj_ucet_au"), item.accountAu},
        {QStringLiteral("Klice"), item.keys.toUpper()},
    };
    if (item.row == 0) return db.insert(small_assets_table, values);
    if (update_asset_row(db, small_assets_table, item.row, values) == 0)
        throw ActionError(QStringLiteral("Záznam DDM již neexistuje."));
    return item.row;
}

SmallAsset read_small_asset(store::Database& db, qint64 row) {
    store::Query q = db.query(QStringLiteral("SELECT * FROM Dhim WHERE Pocitadlo = ?"), {row});
    if (!q.next()) throw ActionError(QStringLiteral("Záznam DDM již neexistuje."));
    return SmallAsset::from_record(q.record());
}

void delete_small_asset(store::Database& db, qint64 row) {
    db.exec(QStringLiteral("DELETE FROM Dhim WHERE Pocitadlo = ?"), {row});
}

} // namespace morvel::assets
