#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace morvel::payroll {

// The wage browser's filter: employee and module 0 mean all.
struct BrowserFilter {
    int employee = 0;
    int module = 0;
    int month = 1;
};

// A statement with its values bound; an empty text shows nothing.
struct BrowserStatement {
    QString sql;
    QVariantList params;
};

// The month's gross wages, pay list and blocked values under the filter, ordered by employee,
// module and column. The blocked values have no module: a module filter shows none of them.
BrowserStatement gross_wages_statement(const BrowserFilter& filter);
BrowserStatement pay_list_statement(const BrowserFilter& filter);
BrowserStatement blocked_values_statement(const BrowserFilter& filter);
// The columns the pay list statement gives, in its order.
QStringList pay_list_columns();

QStringList gross_wage_captions();
QStringList pay_list_captions();
QStringList blocked_value_captions();

} // namespace morvel::payroll
