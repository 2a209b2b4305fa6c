#include "stock/core/valuation/moving_average.h"

#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel::stock {

double to_cents(double x) { return round_decimal(x, 2, DecimalRounding::HalfEven); }

double written(double x, int decimals) { return round_decimal(x, decimals, DecimalRounding::HalfAwayFromZero); }

Valuation value_movement(const ValuationInput& in) {
    Valuation v;
    v.total = in.mode == TotalMode::FromPrice ? std::optional<double>(written(in.quantity * in.price, 2)) : in.total;
    if (in.issue) {
        // The card loses exactly the value the movement keeps: q x price rounded once, the same
        // way for both, so that a tie (0.045) never leaves them a haller apart.
        v.finalQuantity = written(in.initialQuantity - in.quantity, 3);
        v.finalValue = written(in.initialValue - v.total.value_or(0), 2);
    } else {
        v.finalQuantity = written(in.initialQuantity + in.quantity, 3);
        v.finalValue = written(v.total ? to_cents(*v.total) + in.initialValue : in.initialValue, 2);
    }
    if (std::abs(v.finalQuantity) < 0.0001 && std::abs(v.finalValue) > 0.001) {
        const double total = v.total.value_or(0);
        v.total = written(in.issue ? total + v.finalValue : total - v.finalValue, 2);
        v.finalValue = 0;
    }
    if (std::abs(v.finalValue) > 0.001) v.newStockPrice = to_cents(v.finalValue / v.finalQuantity);
    return v;
}

double shown_final_price(const Valuation& v, double initial_price) {
    if (std::abs(v.finalQuantity) <= 0.001) return initial_price;
    return to_cents(v.finalValue / v.finalQuantity);
}

} // namespace morvel::stock
