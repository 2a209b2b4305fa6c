#pragma once
#include "platform/store/field_def.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// The livestock folder's tables, each a file of the same name.
inline const QString movement_types_table = QStringLiteral("Pohyby");  // movement types
inline const QString categories_table = QStringLiteral("Kateg");       // animal categories
inline const QString stables_table = QStringLiteral("Staje");          // stables
inline const QString group_records_table = QStringLiteral("Zvi_hrom"); // one row per movement of a group
inline const QString item_records_table = QStringLiteral("Zvi_pol");   // one row per animal and stay
inline const QString posting_rules_table = QStringLiteral("Predpis");  // posting rules
inline const QString partners_table = QStringLiteral("Dod_odb");       // customers and suppliers

store::TableDef movement_types_table_def();
store::TableDef categories_table_def();
store::TableDef stables_table_def();
store::TableDef group_records_table_def();
store::TableDef item_records_table_def();
store::TableDef posting_rules_table_def();
store::TableDef partners_table_def();

// The four movements every firm has and no one changes: move and transfer, in and out.
constexpr int move_in = 48, transfer_in = 49, move_out = 98, transfer_out = 99;
constexpr bool is_compulsory_movement(int number) {
    return number == move_in || number == transfer_in || number == move_out || number == transfer_out;
}

// The rows a new movement table gets, as store::replace_table takes them.
std::vector<QVariantList> compulsory_movement_rows();

// Creates each of the seven tables the folder lacks, in the program's order; a new movement table
// gets its four compulsory rows at once. An existing table is never touched, whatever its layout.
// The names of the tables created.
QStringList create_missing_livestock_tables(store::Database& db);

} // namespace morvel::livestock
