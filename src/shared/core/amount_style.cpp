#include "shared/core/amount_style.h"

#include <QRegularExpression>

namespace morvel {

QStringList amount_style_faults(const QString& text) {
    // Neither a digit nor a point or comma may touch an amount, so parts of dates and codes never match;
    // a clock time ("v 09.47 hod.") is told by the hours that follow it.
    static const QRegularExpression point_amount(
        QStringLiteral("(?<![\\d.,])-?\\d+\\.\\d{2,3}(?![\\d.])(?!\\s*hod)"));
    static const QRegularExpression ungrouped_amount(
        QStringLiteral("(?<![\\d.,])-?\\d{4,},\\d{2,3}(?![\\d,])|\\d \\d{4,},\\d"));
    QStringList faults;
    for (const QRegularExpression* re : {&point_amount, &ungrouped_amount})
        for (auto it = re->globalMatch(text); it.hasNext();)
            faults << QStringLiteral("\"%1\" is not in the form 1 234,50").arg(it.next().captured());
    return faults;
}

} // namespace morvel
