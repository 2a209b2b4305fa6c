#pragma once
#include "platform/store/field_def.h"

#include <QString>

namespace morvel::ledger {

// The fixed statements of a contributory organisation: the balance sheet rows `SmRozvaha` and the
// income statement rows `SmVykaz`, each a read-only table file in the install root's `Vorn`.
inline const QString contributory_balance_template = QStringLiteral("SmRozvaha");
inline const QString contributory_income_template = QStringLiteral("SmVykaz");

QString contributory_templates_folder(const QString& install_root);

store::TableDef contributory_balance_def();
store::TableDef contributory_income_def();

// Writes both tables into `folder` where one is missing, each under a temporary name renamed into
// place and then left readable only; true when it wrote one.
bool write_contributory_templates(const QString& folder);

} // namespace morvel::ledger
