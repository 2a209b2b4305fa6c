#include "platform/store/table_backup.h"

#include "platform/private_files.h"
#include "platform/store/file_connection.h"
#include "platform/store/file_placement.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace morvel::store {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kLockedTries = 5;  // with the busy wait of each try, about a minute

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

[[noreturn]] void fail(const QString& source, const QString& reason) {
    throw StoreError(StoreError::Kind::General, QStringLiteral("Tabulku %1 nelze zkopírovat: %2").arg(source, reason));
}

QString engine_text(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Opened for writing where it can be, so that the journal of a writer that died is rolled back
// before the copy reads the file.
bool open_source(const QString& path, Connection& c) {
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &c.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) return true;
    sqlite3_close_v2(c.db);
    c.db = nullptr;
    return sqlite3_open_v2(name.constData(), &c.db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
}

// The pages of `from` into `to` in one step, so they come from one read transaction.
int back_up(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return sqlite3_errcode(to);
    int rc = SQLITE_OK;
    for (int tries = 0; tries < kLockedTries; ++tries) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        QThread::msleep(1000);
    }
    const int finished = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? finished : rc;
}

// A hidden name beside `target` that the store never lists as a table and sweeps when its
// builder is gone.
QString building_name(const QString& target) {
    return QFileInfo(target).dir().filePath(kNewTablePrefix +
                                            QString::number(QRandomGenerator::global()->generate64(), 16));
}

void remove_built(const QString& built) {
    QFile::remove(built);
    QFile::remove(built + QLatin1String("-journal"));
}

// The copy is whole in `built`; it replaces `target` in one rename. A read lock on it until then
// tells another program's sweep that the file is no leftover. ENOENT: the sweep took it before that lock.
int place_copy(sqlite3* built_db, const QString& built, const QString& target) {
    if (built_db) sqlite3_exec(built_db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const int error = replace_with_built_file(built, target);
    if (built_db) sqlite3_exec(built_db, "COMMIT", nullptr, nullptr, nullptr);
    return error;
}

// Pages of a file SQLite cannot read go over as they lie, under the same rename.
int copy_as_it_lies(const QString& source, const QString& built, const QString& target) {
    QFile from(source);
    if (!from.copy(built) || !make_file_private(built)) fail(source, from.errorString());
    return place_copy(nullptr, built, target);
}

int copy_once(sqlite3* from, const QString& source, const QString& target) {
    const QString built = building_name(target);
    Connection to;
    if (sqlite3_open_v2(QFile::encodeName(built).constData(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK || !make_file_private(built)) {
        const QString reason = engine_text(to.db);
        remove_built(built);
        fail(source, reason);
    }
    const int rc = back_up(from, to.db);
    int placed = 0;
    try {
        if (rc == SQLITE_OK || rc == SQLITE_DONE) {
            placed = place_copy(to.db, built, target);
        } else if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
            sqlite3_close_v2(to.db);
            to.db = nullptr;
            remove_built(built);
            placed = copy_as_it_lies(source, built, target);
        } else {
            fail(source, rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? QStringLiteral("tabulku stále zapisuje jiný program.")
                                                                  : QString::fromUtf8(sqlite3_errstr(rc)));
        }
    } catch (...) {
        remove_built(built);
        throw;
    }
    if (placed != 0) remove_built(built);
    return placed;
}

} // namespace

bool is_table_file(const QString& file_name) { return file_name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive); }

bool is_store_work_file(const QString& file_name) {
    if (file_name.startsWith(QLatin1String(".morvel-store"))) return true;
    for (const char* journal : {"-journal", "-wal", "-shm"})
        if (file_name.endsWith(QLatin1String(journal), Qt::CaseInsensitive)) return true;
    return false;
}

bool holds_whole_table(const QString& path) {
    const TableFileProbe::State state = probe_table_file(path).state;
    return state == TableFileProbe::State::Table || state == TableFileProbe::State::Busy;
}

void copy_table_file(const QString& source, const QString& target) {
    Connection from;
    if (!open_source(source, from)) fail(source, engine_text(from.db));
    sqlite3_busy_timeout(from.db, kBusyTimeoutMs);
    for (int attempt = 1;; ++attempt) {
        const int placed = copy_once(from.db, source, target);
        if (placed == 0) return;
        if (placed == ENOENT && attempt < 3) continue;
        fail(source, QString::fromLocal8Bit(std::strerror(placed)));
    }
}

} // namespace morvel::store
