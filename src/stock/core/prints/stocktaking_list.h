#pragma once
#include "stock/core/prints/print_frame.h"

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// The fields of "Inventurní soupis" as typed.
struct StocktakingRequest {
    QString store;                    // blank: every store
    std::array<QString, 10> groups;   // all blank: every group
    bool byName = false;              // inside a group by name instead of stock number
    QString placeAndDay;              // "V Praze dne ..." at the foot of every page
};

// The message when the place and day are missing; empty when the list may be printed.
QString stocktaking_refusal(const StocktakingRequest& request);

// The cards with a quantity (more than a thousandth either way) by store and group, each with
// its sequence number, book quantity and value; headers and sums of group and store.
PrintLines stocktaking_lines(store::Database& db, const StocktakingRequest& request);
// "tridil" and "misto_a_den" for the report.
QVariantHash stocktaking_texts(const StocktakingRequest& request);
report::Report stocktaking_report();

} // namespace morvel::stock
