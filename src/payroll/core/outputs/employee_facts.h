#pragma once
#include "payroll/core/outputs/output_filter.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// What the monthly prints take from an employee card, read for all cards in one statement.
struct EmployeeFacts {
    int number = 0;
    QString surname;
    QString first_name;
    QString employed_from;  // ISO date; empty when blank
    QString employed_to;
    bool pensioner = false;
    double holiday_days_left = 0;  // Dovolena_nevycerpano
    double holiday_entitlement = 0;  // Dovolena_narok
    double holiday_hours_left = 0;   // DOVOLENA_NEVYCERPANO_HOD
    double hourly_average = 0;       // the hourly holiday average of the month's quarter
    std::array<double, 12> benefits{};
    std::array<int, 10> aspects{};
};

// The cards passing the filter in its order; `month` picks the quarter of the hourly average.
std::vector<EmployeeFacts> read_employee_facts(store::Database& payroll, const OutputFilter& filter, int month);
QHash<int, EmployeeFacts> facts_by_number(const std::vector<EmployeeFacts>& facts);

} // namespace morvel::payroll
