#pragma once
#include "platform/report/data_sources.h"

#include <memory>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The recorded sickness compensations (Nahrady) of one employee, or of every employee with a
// number above 0 when `employee` is 0, over the months from-to, with the card's name beside each;
// by employee, month and start. The dataset "myNahrady" of the overview's template.
std::shared_ptr<report::Dataset> sickness_compensation_records(store::Database& payroll, int employee, int month_from, int month_to);

} // namespace morvel::payroll
