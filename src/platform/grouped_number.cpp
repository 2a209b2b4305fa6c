#include "platform/grouped_number.h"

#include <algorithm>

namespace morvel {

QString grouped_number(const QString& plain) {
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    QString out;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += QLatin1Char(' ');
        out += whole[i];
    }
    if (point >= 0) out += QLatin1Char(',') + digits.mid(point + 1);
    const bool nonzero = std::any_of(digits.begin(), digits.end(),
                                     [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    return negative && nonzero ? QLatin1Char('-') + out : out;
}

} // namespace morvel
