#pragma once
#include "payroll/core/outputs/pay_slips.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::payroll {

// "výplatní pásky": two slips side by side on an upright A4 page, a pair of slips never split
// over two pages.
report::Report pay_slip_report();
report::DataSources pay_slip_sources(const std::vector<PaySlip>& slips);

} // namespace morvel::payroll
