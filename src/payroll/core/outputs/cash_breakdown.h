#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

inline constexpr std::array<int, 12> cash_denominations{5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
using PieceCounts = std::array<int, 12>;

struct CashRules {
    int note_5000_from = 0;  // 5000 notes only while the amount still to split is at least this
    bool no_2000_notes = false;
};

// The notes and coins of one pay, largest first; a zero or negative pay takes none.
PieceCounts split_into_cash(double pay, const CashRules& rules);

struct CashGroup {
    QString caption;  // "sumář", or the aspect's name and the group's value
    PieceCounts pieces{};
};

struct CashBreakdown {
    std::vector<CashGroup> groups;
    PieceCounts total{};
    bool with_summary = false;  // groups by an aspect end with the summary of all of them
};

// Splits the pays "k výplatě" (module-14 rows) into pieces; with aspect 1-10 a group for each value
// of that aspect (rows in its order), with 0 one group "sumář".
CashBreakdown break_down_cash(std::vector<PayListRow> pays, const CashRules& rules, int aspect,
                              const QString& aspect_name);

report::Report cash_breakdown_report();
report::DataSources cash_breakdown_sources(const CashBreakdown& breakdown, int month, const ledger::FirmSetup& firm,
                                           const QString& restriction, int year);

} // namespace morvel::payroll
