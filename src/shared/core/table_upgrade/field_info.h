#pragma once
#include "platform/store/database.h"

namespace morvel::table_upgrade {

// The column `column` of table `table` in the current firm's module folder `module_folder`
// ("Ucet", "Mzdy"): its type and size; type None (size 0) when the table or the column is missing.
store::FieldDef field_info(const QString& module_folder, const QString& table, const QString& column);
store::FieldType field_type(const QString& module_folder, const QString& table, const QString& column);

// Runs one statement; an empty statement does nothing. False when it failed (the error is
// swallowed: callers use it for changes that may already be in place).
bool exec_ignoring_errors(store::Database& db, const QString& statement);

} // namespace morvel::table_upgrade
