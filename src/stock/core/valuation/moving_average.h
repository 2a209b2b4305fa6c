#pragma once
#include <optional>

namespace morvel::stock {

// Money taken to cents: x x 100 to the nearest whole number, a tie to the even one, / 100.
double to_cents(double x);
// A value written with n decimals and read back (halves away from zero).
double written(double x, int decimals);

// How the movement's total comes about.
enum class TotalMode {
    FromPrice = 1,  // quantity x price
    Typed = 2,      // the total the user typed (receipts only)
};

// One receipt or issue of a card, valued by the moving average.
struct ValuationInput {
    double initialQuantity = 0;  // the card's mnozstvi
    double initialValue = 0;     // the card's Kcs_celkem
    double quantity = 0;         // q as entered, issues positive too
    double price = 0;            // the receipt's price, or the card's stock price for an issue
    std::optional<double> total; // the typed total (TotalMode::Typed); blank leaves the value as it was
    bool issue = false;
    TotalMode mode = TotalMode::FromPrice;
};

struct Valuation {
    double finalQuantity = 0;     // 3 decimals
    double finalValue = 0;        // 2 decimals
    std::optional<double> total;  // the movement's value as entered (positive for an issue too)
    // The stock price the card gets: value / quantity taken to cents, or nothing when the value
    // is 0 within 0.001 (the card keeps its price).
    std::optional<double> newStockPrice;
};

// The card's final state after the movement. A movement that empties the card takes the rest
// of the value with it, so that an empty card is never left with a value.
Valuation value_movement(const ValuationInput& in);

// The stock price shown after the entry: the initial one while the final quantity is 0 within
// 0.001, else final value / final quantity taken to cents.
double shown_final_price(const Valuation& v, double initial_price);

} // namespace morvel::stock
