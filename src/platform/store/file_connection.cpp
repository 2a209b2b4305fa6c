#include "platform/store/file_connection.h"

#include "platform/descriptor_files.h"
#include "platform/private_files.h"
#include "platform/store/engine_file_calls.h"
#include "platform/store/held_folder.h"
#include "platform/store/schema_sql.h"
#include "platform/store/sql_functions.h"
#include "platform/store/store_error.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace morvel::store {

namespace {

int open_flags(FileConnection::Open mode) {
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (mode == FileConnection::Open::Create ? SQLITE_OPEN_CREATE : 0);
}

// The connection to `engine_name`; `shown` names the file in the message of a failure.
sqlite3* open_connection(const QString& engine_name, const QString& shown, int flags, int busyMs) {
    sqlite3* db = nullptr;
    const int rc = open_engine_connection(QFile::encodeName(engine_name), &db, flags);
    if (rc != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        if (auto refused = refused_file_error()) throw *refused;
        throw StoreError(StoreError::Kind::General, QStringLiteral("Soubor %1 nelze otevřít: %2").arg(shown, reason));
    }
    sqlite3_busy_timeout(db, busyMs);
    register_sql_functions(db);
    return db;
}

} // namespace

FileConnection::FileConnection(const QString& path, Open mode, int busyMs) {
    const bool fresh = mode == Open::Create && !QFile::exists(path);
    db_ = open_connection(real_folder_path(path), path, open_flags(mode), busyMs);
    // The engine's journals take the table's own modes.
    if (fresh) make_file_private(path);
}

FileConnection::FileConnection(const HeldFolder& folder, const QString& name, Open mode, int busyMs) {
    const QByteArray file = QFile::encodeName(name);
    struct stat info {};
    const bool fresh = mode == Open::Create && ::fstatat(folder.fd(), file.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0;
    db_ = open_connection(folder.enginePath(name), folder.enginePath(name), open_flags(mode), busyMs);
    if (!fresh) return;
    const Descriptor made(::openat(folder.fd(), file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (made.valid()) (void)::fchmod(made.get(), mode_t(private_file_mode()));
}

FileConnection::~FileConnection() {
    if (db_) sqlite3_close_v2(db_);
}

int FileConnection::exec(const QString& sql) {
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) lastError_ = QString::fromUtf8(sqlite3_errmsg(db_));
    return rc;
}

int FileConnection::execAll(const QStringList& statements) {
    int rc = exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (rc != SQLITE_OK) return rc;
    for (const QString& sql : statements)
        if ((rc = exec(sql)) != SQLITE_OK) break;
    if (rc == SQLITE_OK) rc = exec(QStringLiteral("COMMIT"));
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

QString FileConnection::lastError() const { return lastError_; }

namespace {

template <class Open>
TableFileProbe probe_through(const Open& open) {
    TableFileProbe probe;
    try {
        const FileConnection file = open();
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = first_table_sql(QStringLiteral("main")).toUtf8();
        int rc = sqlite3_prepare_v2(file.handle(), sql.constData(), -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
                probe.tableName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_ROW) probe.state = TableFileProbe::State::Table;
        else if (rc == SQLITE_DONE) probe.state = TableFileProbe::State::NoTable;
        else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) probe.state = TableFileProbe::State::Busy;
        else if (auto refused = refused_file_error()) throw *refused;
        else probe.state = TableFileProbe::State::Damaged;
    } catch (const StoreError& e) {
        // A FIFO at the table's journal name is no damage of the table: it is named as what it is.
        if (e.kind() == StoreError::Kind::NotAFile) throw;
        probe.state = TableFileProbe::State::Damaged;
    }
    return probe;
}

} // namespace

TableFileProbe probe_table_file(const QString& path) {
    return probe_through([&] { return FileConnection(path, FileConnection::Open::Existing); });
}

TableFileProbe probe_table_file(const HeldFolder& folder, const QString& name) {
    return probe_through([&] { return FileConnection(folder, name, FileConnection::Open::Existing); });
}

bool table_file_damaged(const QString& path) {
    if (probe_table_file(path).state == TableFileProbe::State::Damaged) return true;
    try {
        FileConnection file(path, FileConnection::Open::Existing);
        sqlite3_stmt* stmt = nullptr;
        bool ok = sqlite3_prepare_v2(file.handle(), "PRAGMA quick_check(1)", -1, &stmt, nullptr) == SQLITE_OK &&
                  sqlite3_step(stmt) == SQLITE_ROW &&
                  qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
        sqlite3_finalize(stmt);
        return !ok;
    } catch (const StoreError&) {
        return true;
    }
}

} // namespace morvel::store
