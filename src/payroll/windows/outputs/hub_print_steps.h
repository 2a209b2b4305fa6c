#pragma once
#include "payroll/core/outputs/output_filter.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <optional>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

class MonthlyOutputsWindow;
struct PayrollSession;

// The steps the hub's prints share.
void preview_output(MonthlyOutputsWindow& hub, const report::Report& report, const report::DataSources& sources,
                    const QString& form);
ledger::FirmSetup firm_of(const PayrollSession& session);
// The filter, then the month check; the wait label shows when both passed.
std::optional<OutputFilter> checked_filter(MonthlyOutputsWindow& hub);
// A typed aspect number: blank is 0, 1-10 is taken, anything else is refused with `message`.
std::optional<int> aspect_number(MonthlyOutputsWindow& hub, const QString& field, const QString& message);

} // namespace morvel::payroll
