#include "shared/core/address_book/address_query.h"

#include "platform/store/table_cursor.h"
#include "shared/core/like_pattern.h"

namespace morvel {

QStringList address_order_names() {
    return {QStringLiteral("Netřídit"), QStringLiteral("Číslo"), QStringLiteral("Název"),
            QStringLiteral("Obec")};
}

namespace {

QString order_field(AddressOrder order) {
    switch (order) {
    case AddressOrder::Unsorted:
        return QStringLiteral("Pocitadlo");
    case AddressOrder::Number:
        return QStringLiteral("Cislo");
    case AddressOrder::Name:
        return QStringLiteral("Radek1");
    case AddressOrder::Town:
        return QStringLiteral("Radek4");
    }
    return QStringLiteral("Pocitadlo");
}

void set_condition(store::TableCursor& cursor, const QStringList& conditions, const QVariantList& params) {
    if (conditions.isEmpty())
        cursor.clearFilter();
    else
        cursor.setFilter(conditions.join(QStringLiteral(" AND ")), params);
    cursor.refresh();
}

} // namespace

void apply_address_filter(store::TableCursor& cursor, const AddressFilter& filter) {
    QStringList conditions;
    QVariantList params;
    if (!filter.name.isEmpty()) {
        conditions << upper_like_any({QStringLiteral("Radek1"), QStringLiteral("Zkraceny_nazev")});
        params << like_contains(filter.name) << like_contains(filter.name);
    }
    if (!filter.ico.isEmpty()) {
        conditions << upper_like_any({QStringLiteral("Ico")});
        params << like_prefix(filter.ico);
    }
    cursor.setOrder({order_field(filter.order), QStringLiteral("Pocitadlo")});
    set_condition(cursor, conditions, params);
}

void apply_address_search(store::TableCursor& cursor, const QString& text) {
    const QStringList columns{QStringLiteral("Radek1"), QStringLiteral("Radek4"), QStringLiteral("Ico"),
                              QStringLiteral("Zkraceny_nazev")};
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        QStringList filled;
        for (const QString& c : columns)
            filled << QStringLiteral("COALESCE(%1, '') <> ''").arg(c);
        set_condition(cursor, {QLatin1Char('(') + filled.join(QStringLiteral(" OR ")) + QLatin1Char(')')},
                      {});
        return;
    }
    QVariantList params;
    for (int i = 0; i < columns.size(); ++i)
        params << like_contains(trimmed);
    set_condition(cursor, {upper_like_any(columns)}, params);
}

} // namespace morvel
