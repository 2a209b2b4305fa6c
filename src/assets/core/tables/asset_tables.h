#pragma once
#include "platform/store/field_def.h"

#include <QStringList>
#include <QVariantHash>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// The assets folder's tables, each a file of the same name.
inline const QString register_table = QStringLiteral("Daz");         // long-term assets
inline const QString posting_rules_table = QStringLiteral("pred_daz");
inline const QString small_assets_table = QStringLiteral("Dhim");     // small assets, one row per item line
inline const QString disposals_table = QStringLiteral("Dhim_vyr");    // disposals of small assets
inline const QString rooms_table = QStringLiteral("Mistnost");
inline const QString persons_table = QStringLiteral("Osoby");
inline const QString groups_table = QStringLiteral("Skupiny");

store::TableDef register_table_def();
store::TableDef posting_rules_table_def();
store::TableDef small_assets_table_def();
// Without Klice: the table upgrade that follows every creation adds it.
store::TableDef disposals_table_def();
// Rooms, persons and groups share one shape; persons name their column Jmeno.
store::TableDef code_list_table_def(const QString& table);
// The name column of a code list: "Jmeno" for persons, "Nazev" otherwise.
QString code_list_name_column(const QString& table);

// Writes `values` into the row `row` of `table`; returns the number of rows changed (0 when the
// row no longer exists).
int update_asset_row(store::Database& db, const QString& table, qint64 row, const QVariantHash& values);

// Creates each of the seven tables the assets folder lacks, in the program's order; an existing
// table is never touched. Returns the names of the tables it created.
QStringList create_missing_asset_tables(store::Database& db);

} // namespace morvel::assets
