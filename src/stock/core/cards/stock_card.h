#pragma once
#include "platform/date_value.h"
#include "stock/core/valuation/price_levels.h"

#include <QString>
#include <QVariantHash>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
class Record;
} // namespace morvel::store

namespace morvel::stock {

// One stock card: a row of cenik (one item in one store).
struct StockCard {
    qint64 id = 0;  // Pocitadlo
    int store = 0;  // sklad
    int group = 0;  // mat_sk
    QString nomenclature;
    QString name;
    QString unit;
    double vatPercent = 0;
    double quantity = 0;    // 3 decimals; negative when more was issued than received
    double stockPrice = 0;  // moving average, 2 decimals
    double value = 0;       // Kcs_celkem, 2 decimals
    std::array<PriceLevel, 3> levels;  // A, B, C
    DateValue lastReceiptDate;
    int lastReceiptDocument = 0;
    int lastReceiptCode = 0;  // 0 = no receipt yet
    DateValue lastIssueDate;
    int lastIssueDocument = 0;
    int lastIssueCode = 0;

    static StockCard from_record(const store::Record& row);
    // Every column but Pocitadlo, as written into the table.
    QVariantHash values() const;
};

// The card with this Pocitadlo, or nothing.
std::optional<StockCard> read_card(store::Database& db, qint64 id);
// The first card of this store, group and stock number in the order of entry, or nothing; the
// stock number compares without regard to case.
std::optional<StockCard> find_card(store::Database& db, int store, int group, const QString& nomenclature);

// Writes a new card (its id is set) or rewrites an existing one.
void insert_card(store::Database& db, StockCard& card);
void update_card(store::Database& db, const StockCard& card);
// Deletes a card whose quantity and value are both exactly 0; false (nothing deleted) otherwise.
bool delete_empty_card(store::Database& db, qint64 id);

} // namespace morvel::stock
