#pragma once
#include "platform/date_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The employee list's filter; an empty text or a cleared box adds no condition.
struct EmployeeFilter {
    enum class Order { Number, Surname, FirstName, BirthDate };
    bool marked = false;
    QString keys;
    int relief_month = 0;  // "Nárok na slevu v": 1-12, 0 = off
    bool has_children = false;
    bool has_submissions = false;
    bool annual_settlement = false;
    bool active = false;
    bool employer_discount = false;
    bool no_calendar = false;
    QString number;
    std::array<int, 2> aspects{};  // aspect 1-10 a selector stands on, 0 = none
    std::array<QString, 2> aspect_values;
    QString name;
    bool dpc = false;
    bool dpp = false;
    Order order = Order::Number;
};

// One line of the list.
struct EmployeeRow {
    qint64 id = 0;
    bool marked = false;
    int number = 0;
    QString surname;
    QString first_name;
    QString keys;
    DateValue born;
    bool ended = false;  // pomer_do is set: drawn in red
};

// The cards the filter keeps; every typed value reaches the query as a bound parameter. A
// number or aspect value that is no whole number is refused with a Czech message.
QList<EmployeeRow> filtered_employees(store::Database& payroll, const EmployeeFilter& filter);

// Space in the list: the card's mark turned over.
void toggle_mark(store::Database& payroll, qint64 id);

// Why the employee cannot be deleted (wages or pay lists of a month), one line each; empty when
// the card may go.
QStringList deletion_refusals(store::Database& payroll, int number);
// What else goes with the card (children, fixed items), one line each.
QStringList deletion_warnings(store::Database& payroll, int number);
// Deletes the card with its children and fixed items, all or nothing.
void delete_employee(store::Database& payroll, qint64 id, int number);

// The gaps in the card numbers: "3 až 4", "7" lines and their count.
struct FreeNumbers {
    QStringList lines;
    int count = 0;
};
FreeNumbers free_numbers(const QList<int>& ascending_numbers);
QList<int> card_numbers(store::Database& payroll);

// The name of the insurer or pension fund of that number; "neznámá pojišťovna" when none.
QString insurer_name(store::Database& payroll, int number);

} // namespace morvel::payroll
