#pragma once
#include "platform/store/field_def.h"

#include <QVariantList>
#include <vector>

namespace morvel::store {

class Database;

// The table `def.name` of `db`, made anew or replaced, holding `rows` (each the values of the
// fields other than an autoincrement one, in order). It is built whole in a hidden file, never
// listed as a table, and renamed over the old table: readers see the old table or the new one,
// and a failure or a kill leaves the old one as it was. Throws StoreError (Czech).
void replace_table(Database& db, const TableDef& def, const std::vector<QVariantList>& rows);

} // namespace morvel::store
