#include "livestock/core/values/stock_list.h"

#include "shared/core/text_format.h"

namespace morvel::livestock {

QString StockLine::text() const {
    return zero_pad(category, 3) + zero_pad(stable, 2) + format_fixed_comma(6, 0, pieces) +
           format_fixed_comma(12, 2, kg) + format_fixed_comma(12, 2, crowns) + format_fixed_comma(12, 2, accumulated);
}

void StockList::merge(int category, int stable, int pieces, double kg, double crowns, double accumulated) {
    for (StockLine& line : lines_) {
        if (line.category != category || line.stable != stable) continue;
        line.pieces += pieces;
        line.kg += kg;
        line.crowns += crowns;
        line.accumulated += accumulated;
        return;
    }
    lines_.push_back({category, stable, pieces, kg, crowns, accumulated});
}

StockLine StockList::stock(int category, int stable) const {
    for (const StockLine& line : lines_)
        if (line.category == category && line.stable == stable) return line;
    return {category, stable};
}

} // namespace morvel::livestock
