/*
 * Works out how long an invoice is overdue and the texts that stand in for missing values.
 */
#include "ledger/core/saldo/days_overdue.h"

namespace morvel::ledger {

std::optional<int> days_overdue(DateValue due, DateValue day) {
    // Due on the day itself counts as 0 days, not as nothing.
    if (due.isNull() || due.days() > day.days()) return std::nullopt;
    return day.days() - due.days();
}

QString days_overdue_text(DateValue due, DateValue day) {
    if (due.isNull()) return QStringLiteral("..");
    const auto days = days_overdue(due, day);
    return days ? QString::number(*days) : QStringLiteral("...");
}

QString date_or_dots(DateValue date) {
    return date.isNull() ? QStringLiteral("..") : date.toText();
}

} // namespace morvel::ledger
