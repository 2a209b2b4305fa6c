#pragma once
#include <QString>
#include <QVariantHash>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Every column of the row with that Pocitadlo; ActionError when the row is gone.
QVariantHash read_row(store::Database& db, const QString& table, qint64 id);
// Writes the given columns into the row with that Pocitadlo (Pocitadlo itself is skipped).
void update_row(store::Database& db, const QString& table, qint64 id, const QVariantHash& values);

} // namespace morvel::payroll
