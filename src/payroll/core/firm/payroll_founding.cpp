#include "payroll/core/firm/payroll_founding.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/paylist/pay_list_setup.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "platform/store/table_backup.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::payroll {

void apply_proposed_layout(PayrollSettingsRecord& record) {
    for (int i = 0; i < PayrollSettingsRecord::module_column_count; ++i)
        record.module_columns[i] = static_cast<std::int8_t>(i + 1);
}

void found_payroll_folder(const QString& payroll_folder, int year, const QString& install_root) {
    make_private_folder(payroll_folder);
    const QString folder = resolve_path(payroll_folder);
    const QString record_path = payroll_settings_path(folder);
    PayrollSettingsRecord record = PayrollSettingsRecord::new_for_year(year, install_root);
    apply_proposed_layout(record);

    store::Database db(folder);
    if (!db.tableExists(QStringLiteral("Ridici"))) build_pay_list_structure(db, record);
    create_missing_payroll_tables(db);
    if (!QFileInfo::exists(statutory_file_path(folder))) {
        const StatutoryParameters values = read_statutory_parameters(folder, year, record.employer_social_rate);
        write_wage_settings_ini(folder, values, read_wage_ini_settings(folder));
    }
    if (!QFileInfo::exists(record_path)) record.save(record_path);
}

bool holds_only_founded_payroll(const QString& payroll_folder) {
    const QString folder = resolve_path(payroll_folder);
    // What the founding writes besides empty tables; the layout is the one the opening has the
    // user confirm, the calendars those of the templates.
    const QStringList founded = {payroll_settings_file_name.toLower(), QFileInfo(statutory_file_path(folder)).fileName().toLower(),
                                 QStringLiteral("ridici.db"), QStringLiteral("rpd.db")};
    store::Database db(folder);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (QFileInfo(QDir(folder).filePath(name)).isSymLink()) return false;  // never the founding's
        if (store::is_store_work_file(name) || founded.contains(name.toLower())) continue;
        if (!store::is_table_file(name) || !store::holds_whole_table(QDir(folder).filePath(name))) return false;
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualifiedName(QFileInfo(name).completeBaseName()))).toInt() != 0)
            return false;
    }
    return true;
}

} // namespace morvel::payroll
