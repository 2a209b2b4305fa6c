#include "payroll/core/gross/gross_wage_changes.h"

#include "payroll/core/queries/pay_list_sums.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"

namespace morvel::payroll {

QString drop_stale_pay_list(store::Database& payroll, const GrossWageChanges& changes, int month, int year) {
    if (!changes.changed || !payroll.tableExists(pay_list_table(month))) return {};
    payroll.dropTable(pay_list_table(month));
    return QStringLiteral("Protože byl změněný soubor hrubých mezd,\r\nbyla vymazaná výplatní listina za  ") +
           month_name(month, year) + QStringLiteral(".") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("Opravená výplatní listina se znovu vytvoří") + QStringLiteral("\r\n") +
           QStringLiteral("stisknutím tlačítka  \"ZPRACUJ  VÝPLATY\" .");
}

} // namespace morvel::payroll
