#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Which pay-list rows of a module a sum takes, by the first character of Poznamka (the social
// insurance kind of modules 61 and 7).
struct RowKinds {
    QString first;        // "1234"; empty takes every row
    bool except = false;  // the rows not beginning with one of them (an empty note included)
};

// The sum of Hodnota over the module's rows of the month's pay list; 0 without rows.
double pay_list_sum(store::Database& payroll, int month, int module, const RowKinds& kinds = {});

// Rows of module 61 not of kind 3 whose employee's employment does not end within the month
// (no card, no end, or an end after the month's last day): the statements' employee count.
int insured_employee_count(store::Database& payroll, int month, int year);

// The older statements' rounding up: a value with a fraction becomes the next whole crown.
qint64 up(double crowns);

} // namespace morvel::payroll
