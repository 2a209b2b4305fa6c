#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;

// Granted (unreduced) and paid amounts of the standing salary (kind 0) and the personal
// evaluations 1-5 (kinds 1-5).
struct GrantedAndPaid {
    double granted = 0;
    double paid = 0;
};
using SalaryKinds = std::array<GrantedAndPaid, 6>;

struct StandingSalaryEmployee {
    int employee = 0;
    QString surname;
    QString first_name;
    SalaryKinds kinds{};
    std::array<QString, 6> captions;  // evaluations under the names their notes give
};

struct StandingSalaries {
    std::vector<StandingSalaryEmployee> employees;  // those with any amount
    SalaryKinds total{};
    std::array<QString, 6> captions;               // "stálý měsíční plat:" and the evaluations
};

// The granted amount written in a note between its first two "*"; 0 when there are fewer or the
// text is no number.
double granted_amount(const QString& note);

// Module-1 rows of the month sorted by employee.
StandingSalaries standing_salaries(const std::vector<PayListRow>& rows, const PayrollSettingsRecord& settings);

report::Report standing_salaries_report();
report::DataSources standing_salaries_sources(const StandingSalaries& s, int month, const ledger::FirmSetup& firm,
                                              const QString& restriction, int year);

} // namespace morvel::payroll
