#pragma once
#include "stock/core/prints/state_at_date.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// A card whose state at the start of the next year is not the state it ends this year with.
struct OpeningDifference {
    int store = 0;
    int group = 0;
    QString nomenclature;
    QString unit;
    CardState closing;  // this year's card as it stands
    CardState opening;  // the next year's card less every movement of the next year
};

// The cards of `year` and `next` whose quantity or value differ between this year's end and the
// next year's start, a card missing on one side counting as nothing held. With `only_non_zero`
// a card the year end leaves out (no quantity) and the next year lacks is no difference.
QList<OpeningDifference> opening_differences(store::Database& year, store::Database& next, bool only_non_zero);

// "Karta 1-001 (sklad 1, skupina 1): konec roku 250,000 kg, 3 750,00 Kč; začátek nového roku ..."
QString opening_difference_line(const OpeningDifference& difference);

} // namespace morvel::stock
