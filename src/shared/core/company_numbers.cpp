#include "shared/core/company_numbers.h"

namespace morvel {

bool is_valid_ico(const QString& text) {
    if (text.size() != 8) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (8 - i) * text.at(i).digitValue();
    const int expected = (11 - sum % 11) % 10;
    return text.at(7).digitValue() == expected;
}

} // namespace morvel
