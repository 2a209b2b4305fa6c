#include "assets/core/small_assets/small_asset_list.h"

#include "assets/core/tables/asset_tables.h"
#include "platform/store/database.h"

namespace morvel::assets {

namespace {

// The item number as a whole number when it is one; NULL otherwise.
const char* const numeric_number =
    "CASE WHEN trim(Cislo) <> '' AND trim(Cislo) NOT GLOB '*[^0-9]*' AND length(trim(Cislo)) < 19 "
    "THEN CAST(trim(Cislo) AS INTEGER) END";

QString order_clause(SmallAssetOrder order) {
    const QString by_number = QStringLiteral("moje IS NULL, moje, Cislo, Pocitadlo");
    switch (order) {
    case SmallAssetOrder::Number: return by_number;
    case SmallAssetOrder::CentreNumber: return QStringLiteral("Stred, ") + by_number;
    case SmallAssetOrder::RoomNumber: return QStringLiteral("Mistnost, ") + by_number;
    case SmallAssetOrder::PersonNumber: return QStringLiteral("Osoba, ") + by_number;
    case SmallAssetOrder::GroupNumber: return QStringLiteral("Skupina, ") + by_number;
    case SmallAssetOrder::Name: return QStringLiteral("Nazev, Pocitadlo");
    }
    return by_number;
}

QString code_column(CodeListKind kind) {
    switch (kind) {
    case CodeListKind::Rooms: return QStringLiteral("Mistnost");
    case CodeListKind::Persons: return QStringLiteral("Osoba");
    case CodeListKind::Groups: return QStringLiteral("Skupina");
    }
    return {};
}

QList<SmallAsset> read_items(store::Query& q) {
    QList<SmallAsset> items;
    while (q.next()) items << SmallAsset::from_record(q.record());
    return items;
}

} // namespace

QStringList small_asset_order_captions() {
    return {QStringLiteral("inventární číslo"),
            QStringLiteral("středisko - inventární číslo"),
            QStringLiteral("místnost - inventární číslo"),
            QStringLiteral("osoba - inventární číslo"),
            QStringLiteral("skupina - inventární číslo"),
            QStringLiteral("název")};
}

QList<SmallAsset> list_small_assets(store::Database& db, const SmallAssetFilter& filter, SmallAssetOrder order) {
    QStringList conditions;
    QVariantList params;
    const auto equal = [&](const char* column, const std::optional<int>& value) {
        if (!value) return;
        conditions << QString::fromLatin1(column) + QStringLiteral(" = ?");
        params << *value;
    };
    equal("Stred", filter.centre);
    equal("Mistnost", filter.room);
    equal("Osoba", filter.person);
    equal("Skupina", filter.group);
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    store::Query q = db.query(QStringLiteral("SELECT *, %1 AS moje FROM Dhim%2 ORDER BY %3")
                                  .arg(QLatin1String(numeric_number), where, order_clause(order)),
                              params);
    QList<SmallAsset> items = read_items(q);
    // Czech letters change case only outside SQLite, so the name is compared here.
    const QString name = filter.name.trimmed();
    if (!name.isEmpty())
        items.removeIf([&](const SmallAsset& a) { return !a.name.contains(name, Qt::CaseInsensitive); });
    return items;
}

QString code_list_table(CodeListKind kind) {
    switch (kind) {
    case CodeListKind::Rooms: return rooms_table;
    case CodeListKind::Persons: return persons_table;
    case CodeListKind::Groups: return groups_table;
    }
    return {};
}

QList<CodeListEntry> code_list_entries(store::Database& db, CodeListKind kind) {
    const QString table = code_list_table(kind);
    store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, Cislo, %1 FROM %2 ORDER BY Cislo, Pocitadlo")
                                  .arg(code_list_name_column(table), table));
    QList<CodeListEntry> entries;
    while (q.next()) entries << CodeListEntry{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()};
    return entries;
}

int next_code_number(store::Database& db, CodeListKind kind) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(Cislo), 0) FROM %1").arg(code_list_table(kind))).toInt() + 1;
}

qint64 save_code_entry(store::Database& db, CodeListKind kind, const CodeListEntry& entry) {
    const QString table = code_list_table(kind);
    const QVariantHash values{{QStringLiteral("Cislo"), entry.number}, {code_list_name_column(table), entry.name}};
    if (entry.row == 0) return db.insert(table, values);
    update_asset_row(db, table, entry.row, values);
    return entry.row;
}

void delete_code_entry(store::Database& db, CodeListKind kind, qint64 row) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Pocitadlo = ?").arg(code_list_table(kind)), {row});
}

QList<SmallAsset> small_assets_of(store::Database& db, CodeListKind kind, int number) {
    store::Query q = db.query(
        QStringLiteral("SELECT * FROM Dhim WHERE %1 = ? ORDER BY Cislo COLLATE NOCASE, Pocitadlo").arg(code_column(kind)),
        {number});
    return read_items(q);
}

} // namespace morvel::assets
