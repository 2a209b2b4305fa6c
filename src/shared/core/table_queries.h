#pragma once
#include <QString>
#include <QStringList>

namespace morvel {
namespace store {
class Database;
struct IndexDef;
}

// Small queries on a table of the current firm's module folder ("Ucet", "Mzdy", …), or of an
// open connection. Table and field names come from code, values are bound.

// The folder data_root/current_firm/module.
QString module_folder_path(const QString& module_folder);

// The highest value of the field as an integer; 0 for an empty table. A missing table throws.
int max_of_field(store::Database& db, const QString& table, const QString& field);
int max_of_field(const QString& module_folder, const QString& table, const QString& field);

// Whether some row holds the value in the field; false also on any error.
bool record_exists_int(store::Database& db, const QString& table, const QString& field, qint64 value);
bool record_exists_int(const QString& module_folder, const QString& table, const QString& field,
                       qint64 value);
// The same for a text; an empty text gives false without a query.
bool record_exists_text(store::Database& db, const QString& table, const QString& field,
                        const QString& value);
bool record_exists_text(const QString& module_folder, const QString& table, const QString& field,
                        const QString& value);

// Adds an index to the table in `folder` when its file exists: kind 1 primary and unique, kind 2
// case-insensitive. An index of that name over the same fields is kept, one over other fields is
// made again. When the store refuses, shows `table_index_failure` and answers false.
bool add_table_index(const QString& folder, const QString& table, const QString& index_name,
                     const QStringList& fields, int kind);
// The same on a store the caller holds open, inside its transaction; a refusal (a field the
// table lacks, a key that is not unique) throws store::StoreError.
void add_table_index(store::Database& db, const QString& table, const store::IndexDef& index);
// "vytvoření indexu tabulky <table> neproběhlo správně"
QString table_index_failure(const QString& table);

} // namespace morvel
