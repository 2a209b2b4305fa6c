#pragma once
#include <QString>
#include <QStringList>

namespace morvel::store {
struct TableDef;
}

namespace morvel::service {

// Folders directly under `folder`, in capitals, sorted (the firms of the data root, the module
// folders of a firm).
QStringList browsed_folders(const QString& folder);
// Tables (stems of the table files) of a module folder, sorted.
QStringList browsed_tables(const QString& module_folder);

// SELECT * FROM "<table>" with the name quoted as an identifier.
QString table_select_statement(const QString& table);
// Whether the statement is shown as rows: its text begins with "select" or "with" (a common
// table expression, such as a recursive query) in any case. A "with" statement that writes
// fails on the folder opened for reading only, and once unlocked writes as any other.
bool is_select_statement(const QString& sql);

// The structure report of a table: the title line, an empty line, the headings, a rule and one
// line per field (name, type class, size, precision).
QStringList structure_report(const QString& module_folder_name, const QString& table, const store::TableDef& def);

// The password that unlocks changes in the table browser: a setting of Morvel.ini
// ([Obsluzne] heslo_tabulek) kept as a salted slow hash, whose default is the suite's own password
// (the hash of it is written on first use, so the file never holds the password itself).
// Whether the administrator has set the unlock password; until then the edits stay locked.
bool unlock_password_set(const QString& morvel_ini);
bool check_unlock_password(const QString& morvel_ini, const QString& typed);
void set_unlock_password(const QString& morvel_ini, const QString& password);

} // namespace morvel::service
