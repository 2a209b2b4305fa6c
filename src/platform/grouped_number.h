#pragma once
#include <QString>

namespace morvel {

// A plain decimal text ("-1234567.50", as a rounding to the shown decimals gives it) as a user reads
// it in windows and prints: the decimal comma, thousands grouped by a blank, "-1 234 567,50". The
// sign shows only where a digit other than zero is left, so "-0.00" reads "0,00".
QString grouped_number(const QString& plain);

} // namespace morvel
