#pragma once
#include "platform/store/record.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3_stmt;

namespace morvel::store {

// Compiled statements of one connection kept by their text as written, so that a statement run
// again (an append per row, a block of a cursor) is neither rewritten nor compiled again, and the
// types of its result columns are worked out once. A statement is valid for one generation of
// attached files: aliases change meaning when a file is detached.
class StatementCache {
public:
    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache();

    // The kept statement of `sql`, reset and marked in use; nullptr when none is free for `generation`.
    sqlite3_stmt* take(const QString& sql, quint64 generation, QStringList* tables);
    // Keeps a statement just compiled (in use until handed back); a text whose statement is in
    // use elsewhere is not kept twice.
    void keep(const QString& sql, sqlite3_stmt* stmt, const QStringList& tables, quint64 generation);
    // Hands a statement back: true when it is kept for reuse, false when the caller finalizes it.
    bool giveBack(sqlite3_stmt* stmt, quint64 generation);
    // The result columns of a statement after its first step, typed by their declarations.
    std::shared_ptr<const FieldList> columns(sqlite3_stmt* stmt);
    // Finalizes every statement not in use; those in use are finalized when handed back.
    void clear();

private:
    struct Entry {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
        QStringList tables;
        quint64 generation = 0;
        bool inUse = false;
        bool stale = false;  // cleared while in use
        std::shared_ptr<const FieldList> columns;
        int columnsAtReprepare = -1;  // SQLite recompiles after a layout change; columns are read again then
    };
    static constexpr int kLimit = 64;
    QHash<QString, Entry*> bySql_;
    QHash<sqlite3_stmt*, Entry*> byHandle_;
    void drop(Entry* entry);
};

} // namespace morvel::store
