#pragma once
#include "platform/store/field_def.h"

namespace morvel::ledger {

// The journal `Uctovano`: one row per posted side of an accounting line; every module appends to
// it and every report reads it. 47 columns in a fixed order with `Index1` and `By_Tr1`..`By_Tr10`.
inline const QString journal_table_name = QStringLiteral("Uctovano");

store::TableDef journal_table_def();

// The first 46 columns of the journal (without `Kontrola`) under another table name, for the
// provisional journal of invoicing, the year-end transfer's new journal, the foreign-currency
// ledger and work copies. `with_indexes` adds the journal's indexes.
store::TableDef journal_like_table_def(const QString& table_name, bool with_indexes);

} // namespace morvel::ledger
