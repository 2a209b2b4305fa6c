#include "shared/core/table_queries.h"

#include "platform/store/database.h"
#include "platform/store/sql_tokens.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"

namespace morvel {

namespace {
QString count_sql(const QString& table, const QString& field) {
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, store::quote_identifier(field));
}

bool exists(store::Database& db, const QString& table, const QString& field, const QVariant& value) {
    try {
        return db.tableExists(table) && db.scalar(count_sql(table, field), {value}).toInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

QString module_folder_path(const QString& module_folder) {
    return module_state().firm_folder() + QLatin1Char('/') + module_folder;
}

int max_of_field(store::Database& db, const QString& table, const QString& field) {
    return db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(store::quote_identifier(field), table))
        .toInt();
}

int max_of_field(const QString& module_folder, const QString& table, const QString& field) {
    store::Database db(module_folder_path(module_folder));
    return max_of_field(db, table, field);
}

bool record_exists_int(store::Database& db, const QString& table, const QString& field, qint64 value) {
    return exists(db, table, field, value);
}

bool record_exists_int(const QString& module_folder, const QString& table, const QString& field,
                       qint64 value) {
    try {
        store::Database db(module_folder_path(module_folder));
        return exists(db, table, field, value);
    } catch (const std::exception&) {
        return false;
    }
}

bool record_exists_text(store::Database& db, const QString& table, const QString& field,
                        const QString& value) {
    return !value.isEmpty() && exists(db, table, field, value);
}

bool record_exists_text(const QString& module_folder, const QString& table, const QString& field,
                        const QString& value) {
    if (value.isEmpty()) return false;
    try {
        store::Database db(module_folder_path(module_folder));
        return exists(db, table, field, value);
    } catch (const std::exception&) {
        return false;
    }
}

bool add_table_index(const QString& folder, const QString& table, const QString& index_name,
                     const QStringList& fields, int kind) {
    try {
        store::Database db(folder);
        if (!db.tableExists(table)) return true;
        store::IndexDef index;
        index.name = index_name;
        index.fields = fields;
        index.primary = kind == 1;
        index.unique = kind == 1;
        index.caseInsensitive = kind == 2;
        add_table_index(db, table, index);
        return true;
    } catch (const std::exception&) {
        warn_user(table_index_failure(table));
        return false;
    }
}

void add_table_index(store::Database& db, const QString& table, const store::IndexDef& index) {
    const store::TableDef def = db.tableDef(table);
    for (const QString& field : index.fields)
        if (!def.field(field))
            throw store::StoreError(store::StoreError::Kind::BadStatement,
                                    QStringLiteral("tabulka nemá pole %1").arg(field));
    for (const store::IndexDef& existing : def.indexes) {
        if (existing.name.compare(index.name, Qt::CaseInsensitive) != 0) continue;
        bool same = existing.fields.size() == index.fields.size() && existing.unique == (index.unique || index.primary);
        for (int i = 0; same && i < index.fields.size(); ++i)
            same = existing.fields[i].compare(index.fields[i], Qt::CaseInsensitive) == 0;
        if (same) return;
        db.dropIndex(table, existing.name);
    }
    db.addIndex(table, index);
}

QString table_index_failure(const QString& table) {
    return QStringLiteral("vytvoření indexu tabulky %1 neproběhlo správně").arg(table);
}

} // namespace morvel
