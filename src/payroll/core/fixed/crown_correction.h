#pragma once
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The rows of the crown correction: every fixed item with its employee, column and crowns, by
// column and employee, or by employee and column.
struct CrownRow {
    qint64 id = 0;
    int employee = 0;
    int column = 0;
    qint64 crowns = 0;
};
enum class CrownOrder { ColumnEmployee, EmployeeColumn };
QList<CrownRow> crown_rows(store::Database& payroll, CrownOrder order);

// Writes the crowns of one item as typed over its old ones: a whole number of at most six
// characters, below zero only in a column whose name holds "---". Throws ActionError (nothing
// written) for anything else, or when the item is gone.
qint64 correct_crowns(store::Database& payroll, qint64 id, const QString& typed, const QString& column_name);

} // namespace morvel::payroll
