#pragma once
#include "platform/date_value.h"

#include <QHash>
#include <QString>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// Where a reconstructed state stands: the end of an accounting month or the end of a day.
// Neither set means the cards as they stand now.
struct StateCutoff {
    std::optional<int> month;       // 1-12
    std::optional<DateValue> day;
    bool reconstructs() const { return month || day; }
};

// What a print reads of one card: its own values, or those of the state at the cut-off.
struct CardState {
    double quantity = 0;
    double price = 0;  // cena_skladova
    double value = 0;  // Kcs_celkem
};

// The movements after a cut-off, summed per card (store, group and stock number, as a movement
// names its card). A card now minus what moved after the cut-off is the card at the cut-off,
// because the card moves by exactly the signed quantity and value each movement stores.
class LaterMovements {
public:
    LaterMovements() = default;  // nothing later: every card as it stands
    // One pass over the movements; the cut-off reaches the query as parameters.
    static LaterMovements read(store::Database& db, const StateCutoff& cutoff);

    // The card's state at the cut-off (the card itself without one): its price is the value per unit left, or the card's own
    // stock price when no quantity is left.
    CardState state_of(int store, int group, const QString& nomenclature, const CardState& now) const;
    // The value moved after the cut-off (0 when nothing moved).
    double value_after(int store, int group, const QString& nomenclature) const;

private:
    struct Sums {
        double quantity = 0, value = 0;
    };
    static QString key(int store, int group, const QString& nomenclature);
    QHash<QString, Sums> sums_;
    bool reconstructs_ = false;
};

} // namespace morvel::stock
