/*
 * Finds the last month in use by starting from the newest group row and letting the rows of
 * Zvi_pol raise it.
 */
#include "livestock/core/records/last_month.h"

#include "platform/store/database.h"

#include <algorithm>
#include <cmath>

namespace morvel::livestock {

int last_month_with_data(store::Database& db) {
    int last = std::max(0, db.scalar(QStringLiteral("SELECT mesic_zuctovani FROM Zvi_hrom ORDER BY Pocitadlo DESC LIMIT 1"))
                               .toInt());
    QStringList columns{QStringLiteral("mesic_zuctovani_zar"), QStringLiteral("mesic_zuctovani_vyr")};
    // Columns 0 and 1 are the entry and removal months, so month m has Koruny_m at 2 * m and Kcs_m
    // at 2 * m + 1; month 12 is read from 24 and 25.
    for (int m = 1; m <= 12; ++m) columns << QStringLiteral("Koruny_%1, Kcs_%1").arg(m);
    store::Query q = db.query(QStringLiteral("SELECT %1 FROM Zvi_pol").arg(columns.join(QStringLiteral(", "))));
    // A month counts once its amount rounds (halves to even) to a whole crown.
    const auto counts = [](const QVariant& v) { return std::nearbyint(v.toDouble()) != 0; };
    while (q.next()) {
        last = std::max({last, q.value(0).toInt(), q.value(1).toInt()});
        // Only a month above `last` can change the result, so the scan runs down from 12 and stops
        // at the first that counts.
        for (int m = 12; m > last; --m) {
            if (counts(q.value(2 * m)) || counts(q.value(2 * m + 1))) {
                last = m;
                break;
            }
        }
    }
    return last;
}

} // namespace morvel::livestock
