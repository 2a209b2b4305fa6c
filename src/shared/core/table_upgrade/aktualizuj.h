#pragma once
#include "shared/core/table_upgrade/upgrade_run.h"

#include <functional>

namespace morvel::table_upgrade {

// Brings the tables of the firm folder to the present structure: accounting (Ucet), payroll
// (Mzdy), fixed assets (Inv_maj), then the JMHZ tables (Mzdy). Each step tests a table file's
// existence and a column's presence, type or width; a step whose change is in place does nothing.
// `status` gets each step's text ("Aktualizuji Účetnictví...") and an empty text at its end.
UpgradeReport upgrade_firm_tables(const QString& firm_folder,
                                  const std::function<void(const QString&)>& status = {});

// The same for the current firm of module_state(), with the splash window showing each step.
// Call it with the shared firm table Setup.db closed.
UpgradeReport aktualizuj();

} // namespace morvel::table_upgrade
