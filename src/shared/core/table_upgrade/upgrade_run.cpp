#include "shared/core/table_upgrade/upgrade_run.h"

#include "platform/file_error.h"
#include "shared/core/action_error.h"
#include "shared/core/table_queries.h"

namespace morvel::table_upgrade {

UpgradeFolder::UpgradeFolder(const QString& folder, UpgradeReport& report) : db_(folder), report_(report) {}

void UpgradeFolder::step(const QString& table, const QString& name, const std::function<void()>& work) {
    const QString where = table + QStringLiteral(": ") + name;
    try {
        db_.transaction(work, {table});
    } catch (const RowRoutineError& e) {
        report_.faults << QStringLiteral("%1 - %2").arg(where, e.message());
    } catch (const store::StoreError& e) {
        report_.postponed << QStringLiteral("%1 - %2").arg(where, e.message());
    }
}

bool UpgradeFolder::missing(const QString& table, const QString& column) {
    return db_.fieldInfo(table, column).type == store::FieldType::None;
}

bool UpgradeFolder::not_text(const QString& table, const QString& column) {
    return db_.fieldInfo(table, column).type != store::FieldType::Text;
}

int UpgradeFolder::text_width(const QString& table, const QString& column) {
    const store::FieldDef f = db_.fieldInfo(table, column);
    return f.type == store::FieldType::Text ? f.size : 0;
}

void UpgradeFolder::add_missing(const QString& table, const QList<store::FieldDef>& columns) {
    for (const store::FieldDef& f : columns)
        if (missing(table, f.name)) db_.addField(table, f);
}

void UpgradeFolder::make_text(const QString& table, const QString& column, int width) {
    const store::FieldDef f = db_.fieldInfo(table, column);
    if (f.type == store::FieldType::None) db_.addField(table, store::FieldDef::text(column, width));
    else db_.changeField(table, f.name, store::FieldDef::text(f.name, width));
}

void UpgradeFolder::ensure_index(const QString& table, const store::IndexDef& index) {
    try {
        add_table_index(db_, table, index);
    } catch (const store::StoreError& e) {
        report_.faults << QStringLiteral("%1 (index %2: %3)").arg(table_index_failure(table), index.name, e.message());
    }
}

void UpgradeFolder::postpone(const QString& what) { report_.postponed << what; }

void UpgradeFolder::routine(const QString& name, const std::function<void()>& work) {
    try {
        work();
    } catch (const RowRoutineError& e) {
        throw RowRoutineError(name + QStringLiteral(": ") + e.message());
    } catch (const store::StoreError& e) {
        throw RowRoutineError(name + QStringLiteral(": ") + e.message());
    } catch (const ActionError& e) {
        throw RowRoutineError(name + QStringLiteral(": ") + e.message());
    } catch (const FileError& e) {
        throw RowRoutineError(name + QStringLiteral(": ") + e.message());
    } catch (const std::exception& e) {
        throw RowRoutineError(name + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

} // namespace morvel::table_upgrade
