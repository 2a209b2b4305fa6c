#pragma once
#include <QString>

namespace morvel::service {

// The demonstration firm's payroll code lists: column names and the parameters of the wage
// columns, insurers and a pension fund, machines, piece-work inputs, posting rules, a few
// employee cards and their fixed items. A list that already has rows is left as it is.
void fill_demo_payroll(const QString& payroll_folder);

} // namespace morvel::service
