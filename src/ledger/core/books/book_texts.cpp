/*
 * Turns amounts and numbers into printed text through the shared formatters, adding only the
 * near-zero test and the swap of the decimal point for a comma.
 */
#include "ledger/core/books/book_texts.h"

#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

QString amount_text(double x) {
    return format_grouped(x);
}

QString amount_or(double x, const QString& dots) {
    return std::fabs(x) <= 0.001 ? dots : amount_text(x);
}

QString number_text(double x) {
    return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString digits(int value, int width) {
    return zero_pad(value, width);
}

} // namespace morvel::ledger
