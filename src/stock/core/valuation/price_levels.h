#pragma once

namespace morvel::stock {

// One sales-price level (A, B or C) of a card, per unit.
struct PriceLevel {
    double markupPercent = 0;  // proc_skl_prir_X; 0 = the level has a fixed sales price instead
    double markup = 0;         // skladova_prirazka_X, crowns
    double priceNet = 0;       // prodejni_cena_bez_DPH_X
    double vat = 0;            // DPH_X
    double priceGross = 0;     // prodejni_cena_s_DPH_X

    // Any of the mark-up in crowns, the two prices and the VAT differs from 0 by more than 0.001.
    bool filled() const;
    // Any of the five values is not 0 (the card window's "level in use").
    bool inUse() const;
    friend bool operator==(const PriceLevel&, const PriceLevel&) = default;
};

// Round(percent x base) / 100, the tie to the even number: a mark-up from its percentage and
// the VAT of a net price alike.
double percent_in_cents(double percent, double base);
// The VAT contained in a gross price, rounded up to whole tenths of a crown.
double vat_in_gross(double gross, double rate);

// The level's prices from a mark-up percentage over the stock price.
PriceLevel level_from_percent(double percent, double stock_price, double vat_rate);
// The level's prices from a mark-up in crowns over the stock price.
PriceLevel level_from_markup(double markup, double stock_price, double vat_rate);
// The level's prices from the net sales price; the mark-up follows.
PriceLevel level_from_net(double net, double stock_price, double vat_rate);
// The level's prices from the gross sales price; VAT is the contained VAT rounded up to tenths.
PriceLevel level_from_gross(double gross, double stock_price, double vat_rate);
// The level after a new VAT percentage: VAT and gross price from the net price as it stands.
PriceLevel level_with_vat_rate(const PriceLevel& level, double vat_rate);

// A level after a receipt changed the stock price: a percentage level keeps its percentage, a
// fixed-price level keeps its price and the mark-up follows; an empty level stays empty.
PriceLevel level_after_receipt(const PriceLevel& level, double stock_price, double vat_rate);

} // namespace morvel::stock
