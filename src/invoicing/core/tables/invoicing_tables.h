#pragma once
#include "platform/store/field_def.h"

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

inline const QString provisional_journal_name = QStringLiteral("Uctovano");

store::TableDef own_bank_accounts_table_def();  // Banka: the firm's own bank accounts
store::TableDef delivery_points_table_def();    // Odb_mist: delivery points of customers
// The provisional journal: the journal's first 46 columns, no index.
store::TableDef provisional_journal_def();

// Creates, empty, each of Banka, Odb_mist and FNesPol (the catalogue of non-stock items) that
// the invoicing folder lacks.
void create_missing_invoicing_tables(store::Database& invoicing_db);

} // namespace morvel::invoicing
