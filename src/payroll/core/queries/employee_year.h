#pragma once
#include "payroll/core/outputs/month_pay_lists.h"

#include <QList>

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One employee's pay-list rows of the whole year. Each month's table is read by a statement of its
// own: a statement may attach at most ten table files, and a year has twelve.
struct EmployeeYear {
    std::vector<PayListRow> rows;  // by month, then in the order of the pay list
    QList<int> months;             // the months whose pay list exists
};
EmployeeYear read_employee_year(store::Database& payroll, int employee);

} // namespace morvel::payroll
