#pragma once
#include <QString>

namespace morvel::demo {

// The demonstration firm's payroll: the pay-list column names, insurers and a pension fund,
// machines, piece-work inputs and posting rules (each list only while empty), and, into a folder
// without cards, the year's basic working calendars, about
// ten employees (full-time, part-time, agreements, one with two children, a pensioner), their
// fixed items and January's gross wages with one sickness; the salary-survey templates (into a
// folder without them). Throws on a table fault.
void fill_demo_payroll(const QString& firm_folder, int year);

} // namespace morvel::demo
