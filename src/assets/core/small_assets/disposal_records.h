#pragma once
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// A row of the disposals (Dhim_vyr). Changing these rows afterwards never touches the register.
struct DisposalRecord {
    qint64 row = 0;
    int centre = 0, room = 0, person = 0, group = 0;
    QString number, name;
    int pieces = 0;
    double price = 0, total = 0;
    int document = 0;  // 0 when none
    QString text;
    int month = 0;
    QString keys;
};

// In the order of By_mesic: month, item number, row number.
QList<DisposalRecord> list_disposals(store::Database& db);
// A new row when `record.row` is 0; returns its row number. The total is pieces x price.
qint64 save_disposal_record(store::Database& db, DisposalRecord record);
void delete_disposal_record(store::Database& db, qint64 row);

} // namespace morvel::assets
