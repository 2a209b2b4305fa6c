#pragma once
#include "payroll/core/control/wage_settings_form.h"

namespace morvel::payroll {

struct PayrollSession;

// "Uložit" of the wage settings: every check first; then the record goes into rid_mzdy.idx and the
// statutory values and settings into Nastaveni.ini, and only then into the session. A refusal
// changes nothing. Throws FileError when a file cannot be written.
std::optional<WageRefusal> save_wage_settings(PayrollSession& session, const WageForm& form);

} // namespace morvel::payroll
