#include "shared/core/table_upgrade/field_info.h"

#include "shared/core/module_state.h"

#include <QDir>

namespace morvel::table_upgrade {

store::FieldDef field_info(const QString& module_folder, const QString& table, const QString& column) {
    const QString folder = module_state().firm_folder() + QLatin1Char('/') + module_folder;
    if (module_state().current_firm.isEmpty() || !QDir(folder).exists())
        return store::FieldDef{column, store::FieldType::None, 0};
    store::Database db(folder);
    return db.fieldInfo(table, column);
}

store::FieldType field_type(const QString& module_folder, const QString& table, const QString& column) {
    return field_info(module_folder, table, column).type;
}

bool exec_ignoring_errors(store::Database& db, const QString& statement) {
    if (statement.trimmed().isEmpty()) return true;
    try {
        db.exec(statement);
        return true;
    } catch (const store::StoreError&) {
        return false;
    }
}

} // namespace morvel::table_upgrade
