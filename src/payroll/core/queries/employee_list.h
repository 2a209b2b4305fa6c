#pragma once
#include "platform/date_value.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The employee cards as the employee picker lists them.
struct EmployeeListRow {
    qint64 counter = 0;  // Pocitadlo
    int number = 0;
    QString surname, first_name, original_surname, birth_number, street, postcode, town;
    DateValue born, employed_from, employed_to;
};

enum class EmployeeOrder { Number, SurnameFirst, FirstNameFirst, BirthDate };

// The cards matching the filter text: a whole number keeps the card of that number; any other
// non-blank text keeps the cards whose surname or first name contains it (case ignored).
QList<EmployeeListRow> employee_list(store::Database& payroll, const QString& filter, EmployeeOrder order);

// "Ulice, PSČ Bydliště" of the detail line.
QString employee_address(const EmployeeListRow& row);

} // namespace morvel::payroll
