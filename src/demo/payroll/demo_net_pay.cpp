/*
 * Readies the payroll for the net-pay run: it assigns the fixed salary a column when the settings
 * record has none, then clears the salary and output of the cards that January's gross wages list
 * under module 1. The gross wages must be filled beforehand.
 */
#include "demo/payroll/demo_net_pay.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "platform/store/database.h"

namespace morvel::demo {

namespace {
constexpr int salary_column = 2;
constexpr int demo_month = 1;
} // namespace

void prepare_demo_net_pay(store::Database& payroll) {
    const QString record_path = payroll::payroll_settings_path(payroll.folder());
    payroll::PayrollSettingsRecord record = payroll::PayrollSettingsRecord::load(record_path);
    // Zero means no salary column is assigned yet, so a column chosen earlier keeps its number and
    // its heading.
    if (record.fixed_salary_column == 0) {
        record.fixed_salary_column = salary_column;
        record.save(record_path);
        payroll.exec(QStringLiteral("UPDATE Ridici SET text = 'Stálý plat' WHERE Modul = 1 AND Sloupec = ?"), {salary_column});
    }
    const QString gross = payroll::gross_wage_table_name(demo_month);
    if (!payroll.tableExists(gross)) return;
    // Paid by the hour: without a salary the card takes no output of its own either.
    payroll.exec(QStringLiteral("UPDATE Os_karty SET Staly_plat = NULL, Vykon = NULL WHERE Cislo IN "
                                "(SELECT Cislo_pracovnika FROM %1 WHERE Modul = 1)")
                     .arg(gross));
}

} // namespace morvel::demo
