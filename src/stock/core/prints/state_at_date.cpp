/*
 * Works out a card's state at a past cut-off backwards. read() sums the later movements per card
 * in one query, and state_of() subtracts those sums from the card as it stands now. Both go
 * through key(), so writing and looking up must share its format.
 */
#include "stock/core/prints/state_at_date.h"

#include "platform/store/database.h"

#include <cmath>

namespace morvel::stock {

LaterMovements LaterMovements::read(store::Database& db, const StateCutoff& cutoff) {
    LaterMovements later;
    if (!cutoff.reconstructs()) return later;
    later.reconstructs_ = true;
    // A movement of the cut-off month or day itself stays in the state; a stored date may carry a time.
    const QString condition = cutoff.month ? QStringLiteral("ucetni_obdobi > ?") : QStringLiteral("substr(datum, 1, 10) > ?");
    // The month wins when both are set; the early return above has ruled out neither being set, so
    // the day can be dereferenced here.
    const QVariant bound = cutoff.month ? QVariant(*cutoff.month) : QVariant(cutoff.day->toIsoDate());
    store::Query q = db.query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura, SUM(mnozstvi), SUM(celkem_Kc) FROM Pohyby "
                                             "WHERE %1 GROUP BY sklad, mat_sk, Nomenklatura")
                                  .arg(condition),
                              {bound});
    while (q.next())
        later.sums_.insert(key(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()),
                           {q.value(3).toDouble(), q.value(4).toDouble()});
    return later;
}

QString LaterMovements::key(int store, int group, const QString& nomenclature) {
    // The slashes keep store 1, group 12 apart from store 11, group 2.
    return QString::number(store) + QLatin1Char('/') + QString::number(group) + QLatin1Char('/') + nomenclature;
}

CardState LaterMovements::state_of(int store, int group, const QString& nomenclature, const CardState& now) const {
    if (!reconstructs_) return now;
    const Sums later = sums_.value(key(store, group, nomenclature));
    CardState at;
    at.quantity = now.quantity - later.quantity;
    at.value = now.value - later.value;
    // With 10 pieces worth 500 now and 4 worth 220 received later, 6 worth 280 were there at about
    // 46.67 each. A remainder within 0.0001 of zero is not used as a divisor.
    at.price = std::abs(at.quantity) <= 0.0001 ? now.price : at.value / at.quantity;
    return at;
}

double LaterMovements::value_after(int store, int group, const QString& nomenclature) const {
    // QHash::value() gives a default Sums for a missing key, hence the 0.
    return sums_.value(key(store, group, nomenclature)).value;
}

} // namespace morvel::stock
