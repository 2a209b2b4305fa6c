#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// Creates, empty, each of Osnova, Vykony, Stredisk, Texty, Souvztaz, Adresy and Uctovano that the
// ledger folder lacks (an existing table is never changed), then copies the business-statement
// structure. Creation errors are not caught: tables created before the failure remain.
void create_missing_ledger_tables(store::Database& db, int year, const QString& templates_folder);

// Copies templates_folder/VykazyH_<year>.db into the ledger folder as VykazyH.db when the ledger
// folder has none; a missing template or an existing target leaves everything as it is.
// True when it copied.
bool copy_statement_structure(const QString& ledger_folder, int year, const QString& templates_folder);

} // namespace morvel::ledger
