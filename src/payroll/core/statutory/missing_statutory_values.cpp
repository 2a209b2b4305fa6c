#include "payroll/core/statutory/missing_statutory_values.h"

#include <QStringList>

namespace morvel::payroll {

ActionError missing_statutory_values(int year) {
    return ActionError(QStringLiteral("Chybí zákonné hodnoty pro rok %1.").arg(year));
}

ActionError missing_statutory_values(int year, const QStringList& missing) {
    return ActionError(QStringLiteral("Chybí zákonné hodnoty pro rok %1: %2.\n"
                                      "Zadejte je v okně Nastavení mezd na stránce Legislativa.")
                           .arg(year)
                           .arg(missing.join(QStringLiteral(", "))));
}

} // namespace morvel::payroll
