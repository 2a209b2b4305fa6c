#include "invoicing/core/tables/delivery_points.h"

#include "platform/store/database.h"
#include "platform/store/query.h"

namespace morvel::invoicing {

QList<DeliveryPoint> read_delivery_points(store::Database& invoicing_db) {
    QList<DeliveryPoint> points;
    store::Query q = invoicing_db.query(QStringLiteral(
        "SELECT Pocitadlo, Odberatel, Odb_misto, Slovy FROM Odb_mist ORDER BY Odberatel, Odb_misto, Pocitadlo"));
    while (q.next())
        points.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()});
    return points;
}

QString delivery_point_fault(const DeliveryPoint& p) {
    if (p.customer < 1 || p.customer > max_delivery_customer)
        return QStringLiteral("Číslo odběratele musí být od 1 do %1.").arg(max_delivery_customer);
    if (p.point < 0 || p.point > max_delivery_point)
        return QStringLiteral("Číslo odběrního místa musí být od 0 do %1.").arg(max_delivery_point);
    return {};
}

void save_delivery_point(store::Database& invoicing_db, DeliveryPoint& p) {
    const QVariantHash values{{QStringLiteral("Odberatel"), p.customer},
                              {QStringLiteral("Odb_misto"), p.point},
                              {QStringLiteral("Slovy"), p.name.left(30)}};
    if (p.id == 0) {
        p.id = invoicing_db.insert(QStringLiteral("Odb_mist"), values);
        return;
    }
    invoicing_db.exec(QStringLiteral("UPDATE Odb_mist SET Odberatel = ?, Odb_misto = ?, Slovy = ? WHERE Pocitadlo = ?"),
                      {p.customer, p.point, p.name.left(30), p.id});
}

void remove_delivery_point(store::Database& invoicing_db, qint64 id) {
    invoicing_db.exec(QStringLiteral("DELETE FROM Odb_mist WHERE Pocitadlo = ?"), {id});
}

} // namespace morvel::invoicing
