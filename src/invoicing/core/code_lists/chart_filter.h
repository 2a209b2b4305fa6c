#pragma once
#include <QString>
#include <QVariantList>

namespace morvel::invoicing {

// The chart viewer's filter: accounts whose number starts with the typed digits ("5" gives
// 500-599, "51" gives 510-519, nothing 000-999) and whose name contains the typed text in any
// letter case. Both go into the statement as parameters.
struct ChartFilter {
    int lowest = 0;
    int highest = 999;
    QString nameContains;

    static ChartFilter of(const QString& account_digits, const QString& name);
    QString sql() const;
    QVariantList parameters() const;
};

} // namespace morvel::invoicing
