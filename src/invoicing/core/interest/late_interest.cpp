#include "invoicing/core/interest/late_interest.h"

#include "shared/core/decimal_rounding.h"

namespace morvel::invoicing {

int days_of_delay(const QDate& due, const QDate& paid) {
    const qint64 days = due.daysTo(paid);
    return days > 0 ? static_cast<int>(days) : 0;
}

double daily_interest(double percent_a_day, double paid) {
    return round_decimal(percent_a_day * paid, 0, DecimalRounding::HalfEven) / 100;
}

double interest_for_days(int days, double per_day) { return round_decimal(days * per_day, 2); }

double rounded_interest_total(double sum, std::uint8_t rounding) {
    switch (rounding) {
    case 1: return round_decimal(sum, 1, DecimalRounding::HalfEven);
    case 2: return round_decimal(sum, 0, DecimalRounding::HalfEven);
    default: return sum;
    }
}

namespace {
const QString interest_mark = QStringLiteral("@U@");
}

QString interest_marked_text(const QString& text) {
    return text.leftJustified(27, QLatin1Char(' '), true) + interest_mark;
}

bool interest_marked(const QString& text) { return text.contains(interest_mark, Qt::CaseInsensitive); }

} // namespace morvel::invoicing
