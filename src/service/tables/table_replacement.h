#pragma once
#include "platform/store/field_def.h"
#include "service/logic/table_layout.h"

#include <QVariantList>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The store definition of a layout; the table is named after the layout's file stem.
store::TableDef table_def(const TableLayout& layout);

// Replaces the table `def.name` by a new one holding `rows` (values of the columns after the
// autoincrement column, in field order). The new table is built whole under a temporary name
// and renamed over the old one only when complete: a failure leaves the old table as it was.
void replace_table(store::Database& db, const store::TableDef& def, const std::vector<QVariantList>& rows);

} // namespace morvel::service
