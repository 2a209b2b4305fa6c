#pragma once
#include <QString>
#include <QStringList>

namespace morvel::firebird {
struct ConnectionSettings;
}

namespace morvel::service {

// The target database's tables, made from the export's own steps so that every column the export
// sends exists: each table has uuid (the key the database generates), zapsano and opraveno, then
// the step's columns; `hodnoty` holds the control records' named values, unique by `nazev`.
QStringList morvel9_schema_statements();
// The same as a documented script for isql; it ships as sablony/Morvel9.sql for databases kept
// on a server.
QString morvel9_schema_script();

// A new database file with the tables; FirebirdError when it cannot be made.
void create_morvel9_database(const firebird::ConnectionSettings& target);

} // namespace morvel::service
