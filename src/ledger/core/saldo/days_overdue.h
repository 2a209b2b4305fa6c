#pragma once
#include "platform/date_value.h"

#include <QString>
#include <optional>

namespace morvel::ledger {

// Days an invoice due on `due` is overdue on `day`: nothing when it is not due yet or has no due
// date (a missing date counts no days). Counted in whole days, so any span fits.
std::optional<int> days_overdue(DateValue due, DateValue day);
// The column's text: the days, "..." when not due yet, ".." without a due date.
QString days_overdue_text(DateValue due, DateValue day);
// A date as "d.m.yyyy", ".." when there is none.
QString date_or_dots(DateValue date);

} // namespace morvel::ledger
