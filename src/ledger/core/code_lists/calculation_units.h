#pragma once
#include "platform/store/field_def.h"

#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// Kalk_jed: the calculation units of the cost accounting.
store::TableDef calculation_units_table_def();
// Creates Kalk_jed in the ledger folder when it is missing; true when it was created.
bool ensure_calculation_units_table(store::Database& db);

// The fault of a unit's number (not a whole number, or 0) and of its name (blank); empty when none.
QString unit_number_fault(const QString& number);
QString unit_text_fault(const QString& text);
// check_unit_entry: the messages of the unit detail; none means it may be saved.
QStringList check_unit_entry(const QString& number, const QString& text);

} // namespace morvel::ledger
