#pragma once
#include "payroll/core/employees/employee_card.h"

#include <QStringList>
#include <functional>

namespace morvel::payroll {

// The tables besides the cards that name an employee by number, in the order they are walked:
// gross wages, children, fixed items, pay lists, blocked values, the older annual items,
// compensations, the submissions' log, attendance and the personnel values of the monthly report;
// only those the folder holds.
QStringList identity_tables(store::Database& payroll);

// Writes the card (`write_card` into the cards table of the folder it is given) and gives every row
// of the employee `from` the number `to`, in the gross wages and pay lists also the names (a pay
// list's first name with ", <title>" when there is a title); a card whose pay another employee
// taxes follows the number too. Every changed table is prepared beside the folder and all are put
// in place together: an error or a kill leaves the employee whole under one number.
void carry_identity(store::Database& payroll, const CardIdentity& from, const CardIdentity& to,
                    const std::function<void(store::Database&)>& write_card);

} // namespace morvel::payroll
