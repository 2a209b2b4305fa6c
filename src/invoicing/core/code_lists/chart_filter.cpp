#include "invoicing/core/code_lists/chart_filter.h"

namespace morvel::invoicing {

ChartFilter ChartFilter::of(const QString& account_digits, const QString& name) {
    const QString digits = account_digits.trimmed().left(3);
    ChartFilter filter;
    filter.lowest = QString(digits).leftJustified(3, QLatin1Char('0')).toInt();
    filter.highest = QString(digits).leftJustified(3, QLatin1Char('9')).toInt();
    filter.nameContains = name;
    return filter;
}

QString ChartFilter::sql() const {
    // instr, not LIKE: a "%" or "_" the user types is looked for as it is.
    return QStringLiteral("SELECT * FROM Osnova WHERE instr(UPPER(Nazev), UPPER(?)) > 0 AND Su BETWEEN ? AND ? "
                          "ORDER BY Su, Au");
}

QVariantList ChartFilter::parameters() const { return {nameContains, lowest, highest}; }

} // namespace morvel::invoicing
