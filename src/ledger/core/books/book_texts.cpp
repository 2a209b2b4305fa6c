#include "ledger/core/books/book_texts.h"

#include "platform/report/value_format.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

QString amount_text(double x) {
    // Rounded first, so that a noise below a haller never prints as "-0,00".
    return report::format_value(round_to(2, false, x) + 0.0, QStringLiteral("# ##0.00"));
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
