#pragma once
#include "platform/report/data_sources.h"

namespace morvel::store {
class TableCursor;
}

namespace morvel::ledger {

// What a code-list print hands to its template: the shown rows under the dataset name and the
// accounting year as "roro".
report::DataSources list_print_sources(const store::TableCursor& cursor, const QString& dataset_name,
                                       int year);

} // namespace morvel::ledger
