#pragma once
#include "platform/store/table_model.h"

namespace morvel::ledger {

// The browse grid's columns, left to right, with their titles and display formats: amounts (debit,
// credit, the VAT figures) grouped with two decimals, other numbers as short decimals, dates
// before 1.1.1900 empty, logical values "Ano"/"Ne", numbers aligned right. `Kcs` has no column.
QList<store::TableModel::Column> journal_browse_columns(const store::TableDef& journal);

} // namespace morvel::ledger

namespace morvel::ledger {

// The columns of the list of filtered rows (TForm43) over the filter's work table.
QList<store::TableModel::Column> selection_list_columns(const store::TableDef& work_table);

} // namespace morvel::ledger
