#pragma once
#include <QStringList>

namespace morvel {

// Amounts in a text a user reads that are not in the suite's form "1 234,50": a decimal point
// ("741051.00", "1 234567.00") or thousands without their blank ("741051,00"). Dates ("18.12.2026")
// and codes ("2026004") pass. Each fault quotes the amount; the census of windows and prints asks.
QStringList amount_style_faults(const QString& text);

} // namespace morvel
