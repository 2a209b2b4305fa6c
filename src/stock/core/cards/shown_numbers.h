#pragma once
#include <QString>

namespace morvel::stock {

// Amounts and stock prices as a user reads them in every window and message: "1 234,50".
QString shown_amount(double amount);
// A quantity with the three decimals of its field: "1 234,500".
QString shown_quantity(double quantity);

} // namespace morvel::stock
