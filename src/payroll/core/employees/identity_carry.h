#pragma once
#include "payroll/core/employees/employee_card.h"

#include <QStringList>
#include <functional>

namespace morvel::payroll {

// The card's own write and how to take it back.
struct CardWrite {
    std::function<void()> write;
    std::function<void()> undo;
};

// The tables that name an employee, in the order they are walked: gross wages, children, fixed
// items, pay lists, blocked values, the older annual items; only those the folder holds.
QStringList identity_tables(store::Database& payroll);

// Writes the card and gives every row of the employee `from` the number `to`, in the gross wages
// and pay lists also the names (a pay list's first name with ", <title>" when there is a title).
// Either everything lands or, after an error, everything is as before and the error is thrown on.
// A store transaction spans a few files only, so the tables are written in groups and the groups
// already written are set back row by row when a later one fails.
void carry_identity(store::Database& payroll, const CardIdentity& from, const CardIdentity& to, const CardWrite& card);

} // namespace morvel::payroll
