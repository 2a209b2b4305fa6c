#pragma once
#include "platform/store/field_def.h"
#include "service/core/tables/table_layout.h"

namespace morvel::service {

// The store definition of a layout; the table is named after the layout's file stem.
store::TableDef table_def(const TableLayout& layout);

} // namespace morvel::service
