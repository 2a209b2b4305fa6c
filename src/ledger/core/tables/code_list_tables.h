#pragma once
#include "platform/store/field_def.h"

namespace morvel::ledger {

// The ledger's code lists in the firm's ledger folder.
store::TableDef chart_table_def();         // Osnova: chart of accounts
store::TableDef outputs_table_def();       // Vykony: permitted outputs
store::TableDef cost_centres_table_def();  // Stredisk
store::TableDef texts_table_def();         // Texty: prefilled texts
store::TableDef account_pairs_table_def(); // Souvztaz: account-pair templates
store::TableDef addresses_table_def();     // Adresy: address book, no index

} // namespace morvel::ledger
