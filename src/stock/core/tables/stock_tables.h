#pragma once
#include "platform/store/field_def.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// The stock folder's tables, each a file of the same name.
inline const QString cards_table = QStringLiteral("cenik");              // stock cards
inline const QString movements_table = QStringLiteral("Pohyby");         // receipts, issues, transfers
inline const QString groups_table = QStringLiteral("Skupiny");           // material groups
inline const QString movement_types_table = QStringLiteral("druh_poh");  // movement types
inline const QString posting_rules_table = QStringLiteral("Pred_zas");   // posting rules, no index

store::TableDef cards_table_def();
store::TableDef movements_table_def();
store::TableDef groups_table_def();
store::TableDef movement_types_table_def();
store::TableDef posting_rules_table_def();

// Creates each of the five tables the stock folder lacks, in the order the program always has;
// an existing table is never touched. Returns the names of the tables it created.
QStringList create_missing_stock_tables(store::Database& db);

} // namespace morvel::stock
