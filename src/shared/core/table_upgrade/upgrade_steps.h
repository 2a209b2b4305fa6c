#pragma once
#include "shared/core/table_upgrade/upgrade_run.h"

namespace morvel::table_upgrade {

// The four steps of the upgrade, each on its module folder; a table is dealt with only when its
// file exists there. `year` is the firm's accounting year (0 when the firm folder name does not
// end in two digits; the routines that need it then report a fault).
void upgrade_accounting(UpgradeFolder& ucet);
void upgrade_payroll(UpgradeFolder& mzdy, int year);
void upgrade_assets(UpgradeFolder& inv_maj);
void create_jmhz_tables(UpgradeFolder& mzdy);

} // namespace morvel::table_upgrade
