#include "livestock/core/values/depreciation_changes.h"

#include "livestock/core/records/animal_rows.h"
#include "livestock/core/values/animal_depreciation.h"
#include "platform/store/database.h"

#include <QStringList>
#include <QVariantHash>
#include <cmath>

namespace morvel::livestock {

namespace {

QString monthly_sum() {
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QStringLiteral("odpis_%1").arg(m);
    return months.join(QStringLiteral(" + "));
}

} // namespace

int make_tax_depreciation_follow_accounting(store::Database& db, int year) {
    const QVariantList ends_with{QStringLiteral("%") + QString::number(year)};
    int chosen = 0;
    db.transaction([&] {
        for (int m = 1; m <= 12; ++m)
            db.exec(QStringLiteral("UPDATE Zvi_pol SET odpis_%1 = 0 WHERE odpis_%1 IS NULL").arg(m));
        db.exec(QStringLiteral("UPDATE Zvi_pol SET Rocni_danovy_odpis = %1 WHERE Radek1 LIKE ?").arg(monthly_sum()), ends_with);
        db.exec(QStringLiteral("UPDATE Zvi_pol SET opravky_0 = 0 WHERE opravky_0 IS NULL"));
        db.exec(QStringLiteral("UPDATE Zvi_pol SET Opravky_danove_11 = opravky_0 WHERE Radek1 LIKE ?"), ends_with);
        db.exec(QStringLiteral("UPDATE Zvi_pol SET Danova_skupina = 0, Danove_procento = 0, Ktery_rok = 0 WHERE Radek1 LIKE ?"),
                ends_with);
        chosen = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Zvi_pol WHERE Radek1 LIKE ?"), ends_with).toInt();
    });
    return chosen;
}

int recompute_accounting_depreciation(store::Database& db, int year, double percent) {
    int chosen = 0;
    db.transaction([&] {
        chosen = 0;
        const QList<store::Record> rows =
            db.query(QStringLiteral("SELECT * FROM Zvi_pol WHERE Radek1 LIKE ? ORDER BY Pocitadlo"),
                     {QStringLiteral("%%1%").arg(year)})
                .all();
        for (const store::Record& r : rows) {
            ++chosen;
            QVariantHash changes;
            const double value = r.number(QStringLiteral("kcs_0")), accumulated = r.number(QStringLiteral("opravky_0"));
            if (std::fabs(r.number(QStringLiteral("Ucetni_procento"))) > 0.001 && std::fabs(value - accumulated) > 0.001) {
                changes.insert(QStringLiteral("Ucetni_procento"), percent);
                const std::array<double, 12> months = animal_accounting_schedule(value, accumulated, percent, 0);
                for (int m = 1; m <= 12; ++m) changes.insert(QStringLiteral("odpis_%1").arg(m), months[size_t(m - 1)]);
            }
            const int entered = r.integer(QStringLiteral("mesic_zuctovani_zar"));
            const int removed = r.integer(QStringLiteral("mesic_zuctovani_vyr"));
            for (int m = 1; m < entered && m <= 12; ++m) changes.insert(QStringLiteral("odpis_%1").arg(m), 0.0);
            if (removed > 0)
                for (int m = removed; m <= 12; ++m) changes.insert(QStringLiteral("odpis_%1").arg(m), 0.0);
            if (!changes.isEmpty()) update_animal_row(db, r.value(QStringLiteral("Pocitadlo")).toLongLong(), changes);
        }
    });
    return chosen;
}

} // namespace morvel::livestock
