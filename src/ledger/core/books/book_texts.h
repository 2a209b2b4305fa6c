#pragma once
#include <QString>

namespace morvel::ledger {

// An amount as the books print it: "1 234,50", or the dots when it lies within ±0.001 (each book
// has its own dots, with the blanks that kept its columns).
QString amount_text(double x);
QString amount_or(double x, const QString& dots);

// A number as general text: up to 15 significant digits, the decimal comma, no needless zeros.
QString number_text(double x);

// A number with leading zeros ("007").
QString digits(int value, int width);

} // namespace morvel::ledger
