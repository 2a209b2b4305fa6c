#pragma once
#include "platform/date_value.h"

#include <QString>
#include <QVariantHash>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

struct StockControlRecord;

// The descriptive data of a movement that the movement edit (TForm33) may correct; quantities,
// prices and values are never changed there.
struct MovementCorrection {
    DateValue date;
    QString document, code, text, centre, activity, deliveryNote;
    QString partner, deliveryPoint;
    std::array<QString, 4> address;
    std::array<QString, 4> indications;
    QString salesPriceNet, salesVatPercent;
};

// The refusal of a corrected code: empty, or a receipt made an issue or the other way round.
QString correction_fault(const StockControlRecord& control, int shown_code, const QString& new_code);

// Writes the corrected data into the movement; blank numbers are stored blank.
void write_correction(store::Database& db, qint64 movement_id, const MovementCorrection& c);

// The captions of the movement browser's orders; entry n > 0 walks the index By_tr<n>.
QStringList movement_order_captions();

} // namespace morvel::stock
