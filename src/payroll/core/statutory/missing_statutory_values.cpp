#include "payroll/core/statutory/missing_statutory_values.h"

namespace morvel::payroll {

ActionError missing_statutory_values(int year) {
    return ActionError(QStringLiteral("Chybí zákonné hodnoty pro rok %1.").arg(year));
}

} // namespace morvel::payroll
