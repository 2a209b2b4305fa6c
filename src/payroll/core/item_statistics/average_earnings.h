#pragma once
#include "payroll/core/item_statistics/statistics_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// An employee's gross income over the chosen months with the days and hours worked and not worked
// less the working days and hours of sickness.
struct AverageEarnings {
    int employee = 0;
    QString name;
    double income = 0;
    double days = 0;
    double hours = 0;
};

struct AverageEarningsReport {
    std::vector<AverageEarnings> lines;  // the employees with income, or with days and hours
    double income = 0;                   // of every employee, printed or not
    double days = 0;
    double hours = 0;
    int months = 1;  // the selection's months, with or without a pay list
};

AverageEarningsReport average_earnings(store::Database& payroll, const StatisticsSelection& selection);

report::Report average_earnings_report();
report::DataSources average_earnings_sources(const AverageEarningsReport& averages, const StatisticsSelection& selection,
                                             const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
