#include "payroll/core/paylist/pay_list_setup.h"

#include "ledger/core/work_table.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <QDir>

namespace morvel::payroll {

void build_pay_list_structure(store::Database& payroll, const PayrollSettingsRecord& record) {
    ledger::WorkTable work(payroll, payroll_table(QStringLiteral("Ridici")).layout(), QStringLiteral("RI"));
    payroll.transaction([&] {
        for (const PayListColumn& c : first_setup_columns(record))
            payroll.exec(QStringLiteral("INSERT INTO \"%1\" (Modul, Sloupec, text) VALUES (?, ?, ?)").arg(work.name()),
                         {c.module, c.column, c.name});
    });
    payroll.renameTable(work.name(), QStringLiteral("Ridici"));
}

void set_up_pay_list(const QString& payroll_folder, const PayrollSettingsRecord& record) {
    if (const QStringList faults = pay_list_layout_faults(record); !faults.isEmpty())
        throw ActionError(faults.join(QLatin1Char('\n')));
    make_private_folder(payroll_folder);
    const QString folder = resolve_path(payroll_folder);
    store::Database payroll(folder);
    build_pay_list_structure(payroll, record);
    record.save(payroll_settings_path(folder));
}

} // namespace morvel::payroll
