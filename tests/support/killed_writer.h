#pragma once
#include "platform/store/sql_functions.h"
#include "support/child_processes.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sqlite3.h>
#include <stdexcept>

namespace morvel::test {

// Another program that dies in the middle of writing the table file `file`: `sql` run in one
// transaction with a cache of two pages, so that it spills into the file, then killed before its
// commit. True when its hot journal lies beside the file, as the engine would roll it back.
inline bool kill_writer_midway(const QString& file, const char* sql) {
    {
        const HoldingChild writer([&] {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                throw std::runtime_error("no table file");
            store::register_sql_functions(db);
            if (sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
                sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
        if (!writer.ready()) return false;
    }
    QFile journal(file + QStringLiteral("-journal"));
    char first = 0;
    return journal.open(QIODevice::ReadOnly) && journal.getChar(&first) && first != 0 && journal.size() > 4096;
}

// What the engine's full check says of the table file `file`, opened afresh ("ok" when whole).
inline QString integrity_of(const QString& file) {
    sqlite3* db = nullptr;
    QString said;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        store::register_sql_functions(db) == SQLITE_OK && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        said = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return said;
}

} // namespace morvel::test
