#include "assets/core/small_assets/small_asset_disposal.h"

#include "assets/core/tables/asset_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <cmath>

namespace morvel::assets {

DisposalEffect disposal_effect(const SmallAsset& item, int pieces) {
    DisposalEffect e;
    e.pieces = pieces;
    e.disposedValue = small_asset_total(pieces, item.price);
    e.piecesAfter = item.pieces - pieces;
    e.totalAfter = std::round((item.total - e.disposedValue) * 100.0) / 100.0;
    return e;
}

QString disposal_month_refusal(const QString& month_text) {
    const QString text = month_text.trimmed();
    if (text.isEmpty()) return QStringLiteral("Nezadali jste měsíc vyřazení.");
    bool ok = false;
    const int month = text.toInt(&ok);
    if (!ok || month < 1 || month > 12) return QStringLiteral("Měsíc vyřazení je chybný.");
    return {};
}

void dispose_small_asset(store::Database& db, qint64 item_row, const Disposal& disposal,
                         const std::function<void()>& between) {
    const QString month_refusal = disposal_month_refusal(QString::number(disposal.month));
    if (!month_refusal.isEmpty()) throw ActionError(month_refusal);
    db.transaction(
        [&] {
            const SmallAsset item = read_small_asset(db, item_row);
            const DisposalEffect effect = disposal_effect(item, disposal.pieces);
            if (!effect.allowed())
                throw ActionError(QStringLiteral("Nelze vyřadit %1 ks, položka má %2 ks.").arg(disposal.pieces).arg(item.pieces));
            QVariantHash row{
                {QStringLiteral("Stred"), item.centre},     {QStringLiteral("Mistnost"), item.room},
                {QStringLiteral("Osoba"), item.person},     {QStringLiteral("Skupina"), item.group},
                {QStringLiteral("Cislo"), item.number},     {QStringLiteral("Nazev"), item.name},
                {QStringLiteral("Klice"), item.keys},       {QStringLiteral("Kusy"), disposal.pieces},
                {QStringLiteral("Cena"), item.price},       {QStringLiteral("Celkem"), effect.disposedValue},
                {QStringLiteral("Text"), disposal.text},    {QStringLiteral("Mes_vyr"), disposal.month},
                {QStringLiteral("maj_ucet_su"), item.accountSu}, {QStringLiteral("maj_ucet_au"), item.accountAu},
            };
            if (disposal.document) row.insert(QStringLiteral("Doklad"), *disposal.document);
            db.insert(disposals_table, row);
            if (between) between();
            // A line with no pieces left stays in the register.
            db.exec(QStringLiteral("UPDATE Dhim SET Kusy = ?, Celkem = ? WHERE Pocitadlo = ?"),
                    {effect.piecesAfter, effect.totalAfter, item_row});
        },
        {small_assets_table, disposals_table});
}

} // namespace morvel::assets
