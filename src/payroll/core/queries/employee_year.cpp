#include "payroll/core/queries/employee_year.h"

#include "payroll/core/queries/pay_list_sums.h"
#include "platform/store/database.h"

namespace morvel::payroll {

EmployeeYear read_employee_year(store::Database& payroll, int employee) {
    EmployeeYear year;
    OutputFilter one;
    one.employee_from = one.employee_to = employee;
    for (int month = 1; month <= 12; ++month) {
        if (!payroll.tableExists(pay_list_table(month))) continue;
        year.months << month;
        std::vector<PayListRow> rows = read_month_rows(payroll, one, month);
        // The table's month, whatever a row's own month field says.
        for (PayListRow& row : rows) row.month = month;
        year.rows.insert(year.rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    return year;
}

} // namespace morvel::payroll
