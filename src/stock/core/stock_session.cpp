#include "stock/core/stock_session.h"

#include <cmath>

namespace morvel::stock {

bool StockVatRates::allows(double percent) const {
    return std::abs(percent) < 0.001 || std::abs(percent - first) < 0.001 || std::abs(percent - second) < 0.001;
}

} // namespace morvel::stock
