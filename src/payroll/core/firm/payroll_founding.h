#pragma once
#include "shared/core/year_end/next_year_carry.h"

#include <QString>

namespace morvel::payroll {

struct PayrollSettingsRecord;

// The pay-list layout proposed for a new payroll: every module gets one column, 1 to 18 in module
// order (modules 1, 3, 5 and 10 two each).
void apply_proposed_layout(PayrollSettingsRecord& record);

// Sets up the payroll folder of a firm that has none: rid_mzdy.idx with the defaults of the year
// and the proposed layout, Ridici.db with one row per column named after its module, the other
// tables of a firm opening, and Nastaveni.ini with the statutory values of the year. Existing
// files are left as they are. Throws FileError or StoreError.
void found_payroll_folder(const QString& payroll_folder, int year, const QString& install_root);

// Whether `payroll_folder` holds no more than the founding of `year` and a firm's opening put
// there: the settings record, Nastaveni.ini and the pay list's layout (Ridici) as they write
// them, the working calendars (Rpd) empty or those of `templates_folder`, and every other table
// without a row. Any other file, row or setting is a user's work.
bool holds_only_founded_payroll(const QString& payroll_folder, int year, const QString& install_root,
                                const QString& templates_folder);

// What a founding of `year` and a firm's opening wrote into `payroll_folder` and a year end counts
// as missing there: the settings record and Nastaveni.ini where they are as those write them, the
// pay list's layout (Ridici) as founded and the working calendars of `templates_folder`.
OpeningContent payroll_opening_content(const QString& payroll_folder, int year, const QString& install_root,
                                       const QString& templates_folder);

} // namespace morvel::payroll
