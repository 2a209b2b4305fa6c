#include "platform/store/table_backup.h"

#include "platform/descriptor_files.h"
#include "platform/store/engine_file_calls.h"
#include "platform/store/file_connection.h"
#include "platform/store/file_placement.h"
#include "platform/store/held_folder.h"
#include "platform/store/store_error.h"
#include "platform/store/write_steps.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

#include <fcntl.h>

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
// The name is the engine's under the held folder, and no link is followed on its way.
bool open_source(const QString& path, Connection& c) {
    const QByteArray name = QFile::encodeName(path);
    if (open_engine_connection(name, &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW) == SQLITE_OK) return true;
    sqlite3_close_v2(c.db);
    c.db = nullptr;
    return open_engine_connection(name, &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW) == SQLITE_OK;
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

// Pages of a file SQLite cannot read go over as they lie, into the file being built, so that they
// are held and placed like every copy; both are reached under their held folders.
void copy_as_it_lies(const HeldTableFile& source, const QString& shown, int built_folder_fd, const QString& built) {
    QString fault;
    const Descriptor from(open_regular_file_at(source.folder.fd(), QFile::encodeName(source.name), shown, &fault));
    if (!from.valid()) fail(shown, fault.isEmpty() ? system_reason(errno) : fault);
    const Descriptor to(::openat(built_folder_fd, QFile::encodeName(QFileInfo(built).fileName()).constData(),
                                 O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!to.valid() || !copy_between_files(from.get(), to.get())) fail(shown, system_reason(errno));
    write_step(QStringLiteral("table copied as it lies"));
}

int copy_once(sqlite3* from, const HeldTableFile& source, const QString& shown, const HeldTableFile& target,
              const std::function<void(FileConnection&)>& change) {
    return build_table_file(target.folder, target.name, PlaceOver::anything(), kBusyTimeoutMs,
                            [&](FileConnection& to, const QString& built) {
        const int rc = back_up(from, to.handle());
        if ((rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) && !change)
            return copy_as_it_lies(source, shown, target.folder.fd(), built);
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            fail(shown, rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? QStringLiteral("tabulku stále zapisuje jiný program.")
                                                                 : QString::fromUtf8(sqlite3_errstr(rc)));
        if (change) change(to);
    });
}

// The folder of `path`, held for a copy; a missing or unreadable one fails naming `source`.
HeldFolder held_folder_of(const QString& path, const QString& source) {
    HeldFolder held = HeldFolder::open(QFileInfo(path).absolutePath());
    if (!held.held())
        fail(source, system_reason(QFileInfo(QFileInfo(path).absolutePath()).isDir() ? EACCES : ENOENT));
    return held;
}

// `shown` names the source in a message.
void copy_held(const HeldTableFile& source, const HeldTableFile& target, const std::function<void(FileConnection&)>& change,
               const QString& shown) {
    Connection from;
    if (!open_source(source.folder.enginePath(source.name), from)) {
        if (auto refused = refused_file_error()) throw *refused;
        fail(shown, engine_text(from.db));
    }
    sqlite3_busy_timeout(from.db, kBusyTimeoutMs);
    if (const int placed = copy_once(from.db, source, shown, target, change)) fail(shown, system_reason(placed));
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

void copy_table_file(const HeldTableFile& source, const HeldTableFile& target,
                     const std::function<void(FileConnection&)>& change) {
    copy_held(source, target, change, source.folder.enginePath(source.name));
}

void copy_table_file(const QString& source, const QString& target, const std::function<void(FileConnection&)>& change) {
    const HeldFolder to = held_folder_of(target, source);
    copy_table_file(source, {to, QFileInfo(target).fileName()}, change);
}

void copy_table_file(const QString& source, const HeldTableFile& target, const std::function<void(FileConnection&)>& change) {
    const HeldFolder from = held_folder_of(source, source);
    copy_held({from, QFileInfo(source).fileName()}, target, change, source);
}

} // namespace morvel::store
