#pragma once
#include "payroll/core/item_statistics/statistics_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// A child of an employee with the same note in the months its tax advantage was claimed; a child
// whose monthly amount changed has a line for each amount.
struct ClaimedChild {
    QString text;  // "surname first name, residence, rod.č. birth number"
    bool adult = false;  // 18 or older in the report's year
    std::array<int, 12> months{};
};

struct ClaimingEmployee {
    int employee = 0;
    QString name;
    std::vector<ClaimedChild> children;
    std::array<int, 12> months{};
    int rows = 0;  // the claims read; the totals line prints from two on
};

// Every month of the year (the selection's months do not apply).
std::vector<ClaimingEmployee> children_claimed(store::Database& payroll, const StatisticsSelection& selection, int year);

report::Report children_claimed_report();
report::DataSources children_claimed_sources(const std::vector<ClaimingEmployee>& employees,
                                             const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
