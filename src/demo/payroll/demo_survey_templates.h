#pragma once
#include <QString>

namespace morvel::demo {

// The demonstration firm's salary-survey templates: the main workplace, the firm's rows and the
// rows every employee shares as payroll functions, and own rows of three employees, so the ISPV
// page writes a file at once. Only into a folder without Ispv_sum.ini.
void fill_demo_survey_templates(const QString& payroll_folder);

} // namespace morvel::demo
