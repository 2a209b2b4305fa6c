#include "stock/core/valuation/price_levels.h"

#include "shared/core/decimal_rounding.h"
#include "stock/core/valuation/moving_average.h"

#include <cmath>

namespace morvel::stock {

namespace {

bool off_zero(double x) { return std::abs(x) > 0.001; }

PriceLevel with_net(PriceLevel level, double net, double vat_rate) {
    level.priceNet = to_cents(net);
    level.vat = percent_in_cents(vat_rate, level.priceNet);
    level.priceGross = to_cents(level.priceNet + level.vat);
    return level;
}

} // namespace

bool PriceLevel::filled() const { return off_zero(markup) || off_zero(priceNet) || off_zero(vat) || off_zero(priceGross); }

bool PriceLevel::inUse() const {
    return markupPercent != 0 || markup != 0 || priceNet != 0 || vat != 0 || priceGross != 0;
}

double percent_in_cents(double percent, double base) {
    return round_decimal(percent * base, 0, DecimalRounding::HalfEven) / 100;
}

double vat_in_gross(double gross, double rate) {
    // The guard keeps a product a hair under a whole tenth (noise) from rounding up a tenth more.
    const double tenths = round_decimal(gross * rate / (rate + 100) * 10, 9);
    return std::trunc(tenths + 0.9999) / 10;
}

PriceLevel level_from_percent(double percent, double stock_price, double vat_rate) {
    PriceLevel level;
    level.markupPercent = percent;
    level.markup = percent_in_cents(percent, stock_price);
    return with_net(level, level.markup + stock_price, vat_rate);
}

PriceLevel level_from_markup(double markup, double stock_price, double vat_rate) {
    PriceLevel level;
    level.markup = to_cents(markup);
    return with_net(level, level.markup + stock_price, vat_rate);
}

PriceLevel level_from_net(double net, double stock_price, double vat_rate) {
    PriceLevel level;
    level.markup = to_cents(net - stock_price);
    return with_net(level, net, vat_rate);
}

PriceLevel level_from_gross(double gross, double stock_price, double vat_rate) {
    PriceLevel level;
    level.priceGross = to_cents(gross);
    level.vat = vat_in_gross(gross, vat_rate);
    level.priceNet = to_cents(level.priceGross - level.vat);
    level.markup = to_cents(level.priceNet - stock_price);
    return level;
}

PriceLevel level_with_vat_rate(const PriceLevel& level, double vat_rate) {
    return with_net(level, level.priceNet, vat_rate);
}

PriceLevel level_after_receipt(const PriceLevel& level, double stock_price, double vat_rate) {
    if (off_zero(level.markupPercent)) return level_from_percent(level.markupPercent, stock_price, vat_rate);
    if (off_zero(level.priceNet)) {
        PriceLevel kept = level;
        kept.markup = to_cents(level.priceNet - stock_price);
        return kept;
    }
    return level;
}

} // namespace morvel::stock
