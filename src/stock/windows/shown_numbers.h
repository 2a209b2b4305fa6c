#pragma once
#include <QString>

namespace morvel::stock {

// Amounts as every window of the suite shows them: "1 234,50".
QString shown_amount(double amount);
// A quantity without trailing zeros, with the decimal comma: "12,5", "1 234567".
QString shown_quantity(double quantity);

} // namespace morvel::stock
