#pragma once
#include "platform/store/field_def.h"

namespace morvel::table_upgrade {

// The invoicing catalogue of non-stock items FNesPol, without an index.
store::TableDef fnespol_table_def();

// Creates FNesPol.db in `folder` (the invoicing folder); throws StoreError when it cannot.
void zaloz_fnespol(const QString& folder);

} // namespace morvel::table_upgrade
