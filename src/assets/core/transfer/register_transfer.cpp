#include "assets/core/transfer/register_transfer.h"

#include "assets/core/tables/asset_tables.h"
#include "assets/core/transfer/transfer_password.h"
#include "platform/store/database.h"

#include <cmath>

namespace morvel::assets {

namespace {

// Amounts closer than a tenth of a haller count as equal.
const char* const moved_assets = "Ucetni_skupina IN (22, 23) AND Vstupni_cena_ucetni_11 < 40000.001";

} // namespace

double transfer_residual_value(double price, double depreciation) {
    const double share = std::round((price - depreciation) * 0.05 * 1e6) / 1e6;
    const double whole = std::trunc(share);
    return share == whole ? whole : whole + 1;
}

TransferCounts transfer_register_to_small_assets(store::Database& db) {
    TransferCounts counts;
    db.transaction(
        [&] {
            store::Query q = db.query(QStringLiteral("SELECT * FROM Daz WHERE %1 ORDER BY Pocitadlo").arg(QLatin1String(moved_assets)));
            while (q.next()) {
                const store::Record r = q.record();
                const double price = r.number(QStringLiteral("Vstupni_cena_ucetni_11"));
                db.insert(small_assets_table, {{QStringLiteral("Stred"), r.integer(QStringLiteral("Stredisko"))},
                                               {QStringLiteral("Mistnost"), r.integer(QStringLiteral("Mistnost"))},
                                               {QStringLiteral("Osoba"), 0},
                                               {QStringLiteral("Cislo"), r.text(QStringLiteral("Inv_cislo"))},
                                               {QStringLiteral("Nazev"), r.text(QStringLiteral("Nazev")).left(30)},
                                               {QStringLiteral("Kusy"), 1},
                                               {QStringLiteral("Cena"), price},
                                               {QStringLiteral("Celkem"), price},
                                               {QStringLiteral("Mes_zar"), r.integer(QStringLiteral("Mesic_zarazeni"))},
                                               {QStringLiteral("Rok_zar"), r.integer(QStringLiteral("Rok_zarazeni"))}});
                ++counts.moved;
            }
            db.exec(QStringLiteral("DELETE FROM Daz WHERE %1").arg(QLatin1String(moved_assets)));
            counts.classified =
                db.exec(QStringLiteral("UPDATE Dhim SET Skupina = CASE WHEN Cena < 1000.001 THEN 902 ELSE 28 END"));
            store::Query register_rows = db.query(QStringLiteral(
                "SELECT Pocitadlo, Vstupni_cena_ucetni_11, Opravky_ucetni_11 FROM Daz "
                "WHERE Ucetni_skupina BETWEEN 21 AND 29 ORDER BY Pocitadlo"));
            while (register_rows.next()) {
                db.exec(QStringLiteral("UPDATE Daz SET zbytkova_hodnota = ? WHERE Pocitadlo = ?"),
                        {transfer_residual_value(register_rows.value(1).toDouble(), register_rows.value(2).toDouble()),
                         register_rows.value(0)});
                ++counts.residuals;
            }
        },
        {register_table, small_assets_table});
    return counts;
}

QString guarded_transfer(store::Database& db, const QString& ini_path,
                         const std::function<std::optional<QString>()>& ask) {
    if (check_transfer_password(ini_path, QString()) == TransferAccess::NotConfigured) return transfer_not_configured_text();
    const std::optional<QString> typed = ask();
    if (!typed) return {};
    if (check_transfer_password(ini_path, *typed) != TransferAccess::Granted) return wrong_password_text();
    transfer_register_to_small_assets(db);
    return QStringLiteral("Hotovo");
}

} // namespace morvel::assets
