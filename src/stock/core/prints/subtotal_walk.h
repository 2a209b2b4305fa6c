#pragma once
#include "stock/core/prints/print_frame.h"
#include "stock/core/prints/print_order.h"

#include <array>
#include <functional>
#include <vector>

namespace morvel::stock {

// A printed row as the subtotal levels see it: its values of subtotal positions 1-3 and what it adds.
struct SubtotalledRow {
    std::array<QString, 3> subtotal;
    double quantity = 0, value = 0;
};

// Walks rows in print order: `detail` for each row, then `footer` for every level that ends after
// it, innermost first, with that level's sums. A change of an outer value closes the inner levels
// too. Returns the sums of the whole print.
struct LevelTotals {
    double quantity = 0, value = 0;
};
LevelTotals walk_subtotals(const std::vector<SubtotalledRow>& rows, const std::function<void(size_t row)>& detail,
                           const std::function<void(size_t row, int level, const LevelTotals& sums)>& footer);

// The lines of a summary print: no detail; the innermost level only when chosen, the two outer
// levels at every break of their value (a free one once at the end, with the whole sums). Each
// line holds "mnozstvi", "celkem" and the values of its level and the levels outside it, placed
// in "h1".."h3" by summary_places(). The whole sums go to "celkem_mnozstvi" and "celkem_kc".
PrintLines summary_lines(const std::vector<SubtotalledRow>& rows, const PrintOrder& order, int codes);

// The summary print over such lines: the three value columns headed by the chosen positions'
// summary headers at their places.
report::Report summary_report(const QString& name, const QString& title, const PrintOrder& order,
                              const std::vector<OrderCode>& codes, const QString& first_heading);

} // namespace morvel::stock
