#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::demo {

// January's gross wages of the demonstration employees: hourly wages of the salaried ones and
// one sickness with its wage compensation (the settings name the compensation column).
void fill_demo_gross_wages(store::Database& payroll, int year);

} // namespace morvel::demo
