#pragma once
#include "platform/store/field_def.h"

namespace morvel::ledger {

// The journal `Uctovano`: one row per posted side of an accounting line; every module appends to
// it and every report reads it. 47 columns in a fixed order with `Index1`, `By_Tr1`..`By_Tr10`
// and `By_Zustatky`, which holds the amounts beside account and period so that balances by
// account are summed from the index alone (the table upgrade adds it to older journals).
inline const QString journal_table_name = QStringLiteral("Uctovano");
inline const store::IndexDef journal_balances_index{
    QStringLiteral("By_Zustatky"),
    {QStringLiteral("Su"), QStringLiteral("Au"), QStringLiteral("Rok_zuctovani"), QStringLiteral("Mesic_zuctovani"),
     QStringLiteral("Kcs_MD"), QStringLiteral("Kcs_Dal")}};

store::TableDef journal_table_def();

// The first 46 columns of the journal (without `Kontrola`) under another table name, for the
// provisional journal of invoicing, the year-end transfer's new journal, the foreign-currency
// ledger and work copies. `with_indexes` adds the journal's indexes.
store::TableDef journal_like_table_def(const QString& table_name, bool with_indexes);

} // namespace morvel::ledger
