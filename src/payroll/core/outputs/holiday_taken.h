#pragma once
#include "payroll/core/outputs/output_filter.h"
#include "platform/report/dataset.h"

#include <memory>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The holiday taken in the month per employee: days (module 71) as M71, hours (module 72) as M72,
// with the employee's number and names, in number order; the template's dataset "Listin".
std::shared_ptr<report::MemoryDataset> holiday_taken(store::Database& payroll, const OutputFilter& filter, int month);

} // namespace morvel::payroll
