#pragma once
#include "payroll/core/fixed/fixed_items.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The message of a connection whose parts do not go together.
inline const QString bank_connection_refused = QStringLiteral("Chybně zadané bankovní spojení.");

// Every fixed item of Fixni, by column then employee, or by employee then column.
enum class FixedItemOrder { ColumnEmployee, EmployeeColumn };
QList<FixedItem> all_fixed_items(store::Database& payroll, FixedItemOrder order);

// Rewrites only the bank connection of an insurer's row (Zdr_poj) or a fixed item's row (Fixni),
// after `bank_details_complete`; throws ActionError when it is refused or the row was deleted.
void save_insurer_connection(store::Database& payroll, qint64 id, const BankDetails& connection);
void save_fixed_item_connection(store::Database& payroll, qint64 id, const BankDetails& connection);

} // namespace morvel::payroll
