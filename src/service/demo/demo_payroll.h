#pragma once
#include <QString>

namespace morvel::service {

// The demonstration firm's payroll: insurers, the year's basic working calendars, the ledger
// outputs wages are posted to and about ten employees (full-time, part-time, agreements, one with
// two children, a pensioner). Only into a payroll folder without cards; throws on a table fault.
void fill_demo_payroll(const QString& firm_folder, int year);

} // namespace morvel::service
