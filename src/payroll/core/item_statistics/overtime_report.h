#pragma once
#include "payroll/core/item_statistics/statistics_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>
#include <optional>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;

enum class HoursKind { Overtime, NightWork };

// The settings' column and hours position of the kind; a message when they cannot be used.
std::optional<QString> hours_settings_fault(const PayrollSettingsRecord& settings, HoursKind kind);

struct EmployeeHours {
    int employee = 0;
    QString name;
    std::array<double, 13> months{};  // 12 months and the year
};
struct HoursOfTheYear {
    std::vector<EmployeeHours> employees;  // those with hours
    std::array<double, 13> months{};
};

// The gross-wage rows of the kind's column over the whole year (the selection's months do not
// apply), the hours taken from the value the settings name.
HoursOfTheYear hours_of_the_year(store::Database& payroll, const StatisticsSelection& selection,
                                 const PayrollSettingsRecord& settings, HoursKind kind);

report::Report hours_report();
report::DataSources hours_sources(const HoursOfTheYear& hours, HoursKind kind, const PayrollSettingsRecord& settings,
                                  const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
