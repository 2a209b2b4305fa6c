#pragma once
#include "stock/core/prints/print_frame.h"

#include <QVariantList>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// The movements of one card over a range of months ("Skladová karta"): blank months mean 1 and 12.
struct CardMovementsRequest {
    int store = 0, group = 0;
    QString nomenclature;
    QString monthFrom, monthTo;  // as typed
    int order = 2;               // "Třídit podle": 0 number, 1 document, 2 date and number, 3 movement type
};

struct CardMovementsQuery {
    QString condition;
    QVariantList params;
    QStringList order;
    int from = 1, to = 12;
};
CardMovementsQuery card_movements_query(const CardMovementsRequest& request);
QStringList card_movement_order_captions();

// The period line of the print: empty for the whole year, "za  období  3 / 2026" for one month,
// "za  období  2  az  5 / 2026" otherwise.
QString stock_card_period(int from, int to, int year);

// The stock card print: per month its opening state, the movements (receipt or issue code in its
// own column) and the closing state.
PrintLines stock_card_lines(store::Database& db, const CardMovementsRequest& request, int year, int issue_from);
report::Report stock_card_report();

} // namespace morvel::stock
