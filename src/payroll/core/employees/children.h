#pragma once
#include "platform/date_value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// A row of Deti: a child for the tax advantage.
struct Child {
    qint64 id = 0;  // Pocitadlo; 0 = not stored yet
    int employee = 0;
    QString surname;
    QString first_name;
    QString residence;
    int order = 1;
    DateValue birth_date;
    QString birth_number;
    int advantage = 0;  // monthly, whole crowns
};

struct ChildCheck {
    QStringList errors;
    QStringList suggestions;
};
// The birth number is judged only once its field was left (`birth_number_left`).
ChildCheck check_child(const QString& first_name, const QString& surname, const QString& birth_number,
                       bool birth_number_left = true);

// A new child of the employee: first in order, with the first child's advantage of the month.
// Throws "Chybí zákonné hodnoty pro rok …" for a year without the advantage.
Child new_child(int employee, int month, int year);

// The employee's children in the order of By_Tr1 (birth number, then entry).
QList<Child> children_of(store::Database& payroll, int employee);
qint64 save_child(store::Database& payroll, const Child& child);
void delete_child(store::Database& payroll, qint64 id);
// The sum of the children's advantages, 0 without children.
int children_advantage(store::Database& payroll, int employee);

} // namespace morvel::payroll
