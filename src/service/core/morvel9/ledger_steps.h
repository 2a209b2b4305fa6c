#pragma once
#include "service/core/morvel9/table_step.h"

namespace morvel::service {

// The ledger's tables in the export: journal, address book, chart of accounts, cost centres,
// outputs, calculation units, preset texts and last year's costs, in this order.
const QList<TableStep>& ledger_table_steps();

} // namespace morvel::service
