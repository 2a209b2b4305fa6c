#include "platform/store/statement_cache.h"

#include "platform/store/sql_value.h"

#include <sqlite3.h>

namespace morvel::store {

namespace {

std::shared_ptr<const FieldList> read_columns(sqlite3_stmt* stmt) {
    QList<FieldDef> fields;
    const int n = sqlite3_column_count(stmt);
    fields.reserve(n);
    for (int i = 0; i < n; ++i)
        fields << FieldDef{QString::fromUtf8(sqlite3_column_name(stmt, i)), result_column_type(stmt, i), 0};
    return std::make_shared<const FieldList>(fields);
}

} // namespace

StatementCache::~StatementCache() {
    for (Entry* e : std::as_const(byHandle_)) {
        sqlite3_finalize(e->stmt);
        delete e;
    }
}

sqlite3_stmt* StatementCache::take(const QString& sql, quint64 generation, QStringList* tables) {
    const auto it = bySql_.constFind(sql);
    if (it == bySql_.constEnd()) return nullptr;
    Entry* e = *it;
    if (e->inUse || e->stale || e->generation != generation) return nullptr;
    e->inUse = true;
    if (tables) *tables = e->tables;
    return e->stmt;
}

void StatementCache::keep(const QString& sql, sqlite3_stmt* stmt, const QStringList& tables, quint64 generation) {
    if (const auto it = bySql_.constFind(sql); it != bySql_.constEnd()) {
        if ((*it)->inUse) return;
        drop(*it);
    }
    if (bySql_.size() >= kLimit) clear();
    if (bySql_.contains(sql)) return;  // still in use after clearing
    auto* e = new Entry{sql, stmt, tables, generation, true, false, {}, -1};
    bySql_.insert(sql, e);
    byHandle_.insert(stmt, e);
}

bool StatementCache::giveBack(sqlite3_stmt* stmt, quint64 generation) {
    const auto it = byHandle_.constFind(stmt);
    if (it == byHandle_.constEnd()) return false;
    Entry* e = *it;
    if (e->stale || e->generation != generation) {
        byHandle_.remove(stmt);
        if (bySql_.value(e->sql) == e) bySql_.remove(e->sql);
        delete e;
        return false;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    e->inUse = false;
    return true;
}

std::shared_ptr<const FieldList> StatementCache::columns(sqlite3_stmt* stmt) {
    Entry* e = byHandle_.value(stmt);
    if (!e) return read_columns(stmt);
    const int reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (!e->columns || e->columnsAtReprepare != reprepared) {
        e->columns = read_columns(stmt);
        e->columnsAtReprepare = reprepared;
    }
    return e->columns;
}

void StatementCache::clear() {
    const QList<Entry*> all = byHandle_.values();
    for (Entry* e : all) {
        if (e->inUse) {
            e->stale = true;  // finalized when handed back
            continue;
        }
        drop(e);
    }
}

void StatementCache::drop(Entry* e) {
    sqlite3_finalize(e->stmt);
    byHandle_.remove(e->stmt);
    if (bySql_.value(e->sql) == e) bySql_.remove(e->sql);
    delete e;
}

} // namespace morvel::store
