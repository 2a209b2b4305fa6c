#pragma once
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// A customer's delivery point of Odb_mist, printed as a section of the stock invoices.
struct DeliveryPoint {
    qint64 id = 0;  // Pocitadlo; 0 for a row not written yet
    int customer = 0;
    int point = 0;
    QString name;  // Slovy, 30
};

constexpr int max_delivery_customer = 99999;
constexpr int max_delivery_point = 999;

// The rows by customer and point.
QList<DeliveryPoint> read_delivery_points(store::Database& invoicing_db);
// The fault of a row a user typed, empty when it may be written.
QString delivery_point_fault(const DeliveryPoint& point);
// Writes the row: a new one gets its Pocitadlo. Throws StoreError.
void save_delivery_point(store::Database& invoicing_db, DeliveryPoint& point);
void remove_delivery_point(store::Database& invoicing_db, qint64 id);

} // namespace morvel::invoicing
