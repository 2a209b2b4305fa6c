#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::demo {

// The demonstration firm's survey of salaries ISP (the service program's): the item sources of
// January over the demo's pay-list columns, the employer's items and the survey values of the
// cards, so that a run over January's computed pay list writes its XML batch at once. Only into a
// folder without ISP_1.txt.
void fill_demo_salary_survey_isp(store::Database& payroll);

} // namespace morvel::demo
