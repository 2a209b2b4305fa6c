#pragma once
#include <QHash>
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/posting/working_list.h"

#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// What a wage posting of one month reads besides the month's tables.
struct WagePostingSetup {
    int year = 0;
    int month = 0;
    PayrollSettingsRecord settings;
    StatutoryParameters statutory;
    PostingAccounts pension_pillar{};  // Nastaveni.ini [DruhyPilir]; 0 where not given
};

// The second-pillar account pair of the payroll folder's Nastaveni.ini, as typed (blank when
// missing), and as the posting reads it (a text that is no number counts as 0).
std::array<QString, 4> read_pension_pillar_texts(const QString& payroll_folder);
void write_pension_pillar_texts(const QString& payroll_folder, const std::array<QString, 4>& texts);
PostingAccounts read_pension_pillar_accounts(const QString& payroll_folder);

// The setup of a month from the payroll folder's own files.
WagePostingSetup read_wage_posting_setup(const QString& payroll_folder, int year, int month);

// A month's wages as posting lines: gross and natural wages by Uctuj_hr, benefits, deductions and
// tax by Uctuj_ci, the employee's and the employer's insurance by the settings record's pairs.
struct WageBatch {
    WorkingList lines;
    double gross_total = 0;  // what was posted as gross wages (item 101)
    QStringList errors;      // the items left out or posted under 999, and why
    // Written in full after the difference: half of the compensations and premium discounts.
    WorkingList full_lines;
    // Each employee's cost debits of gross wages (item 101): the employer's insurance of the
    // employee is spread over them.
    QHash<int, WorkingList> employee_costs;
};

// "Chod nelze spustit, protože: ..." when the month's gross wages or pay list are missing; empty
// otherwise.
QString missing_month_tables_text(store::Database& payroll, int month);

WageBatch build_wage_batch(store::Database& payroll, const WagePostingSetup& setup);

} // namespace morvel::payroll
