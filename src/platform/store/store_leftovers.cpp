#include "platform/store/store_leftovers.h"

#include "platform/descriptor_files.h"
#include "platform/store/building_file.h"
#include "platform/store/file_connection.h"
#include "platform/store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

const QLatin1String kJournalSuffix("-journal");
// A super-journal names the journals of the files of one commit: a few kilobytes.
constexpr qint64 kLargestSuperJournal = 1024 * 1024;

// True when another connection holds a write lock on `path`, so a transaction of it may be under
// way. Opening the file rolls back a hot journal as any opening does.
bool locked_by_another(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    try {
        FileConnection file(path, FileConnection::Open::Existing);
        const int rc = file.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (rc == SQLITE_OK) {
            file.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
        return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    } catch (const StoreError&) {
        return false;
    }
}

// SQLite rolls back only a journal whose header is still written; one it zeroed at a commit stays
// on disk but never reads the super-journal again. Anything but a regular file (a FIFO a co-worker
// put at the name) is no journal, and is looked at without waiting.
bool journal_may_roll_back(const QString& path) {
    const Descriptor journal(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!journal.valid() || ::fstat(journal.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    char first = 0;
    return ::pread(journal.get(), &first, 1, 0) == 1 && first != 0;
}

// SQLite writes a super-journal while it commits over several files: the NUL-separated names of
// the files' journals. While the commit runs, its writer holds a write lock on every one of
// those files; after a kill, a file's hot journal that names the super-journal still needs it to
// roll back, and rolls back as soon as the file is opened. Only when neither holds is it orphaned.
bool super_journal_needed(const QString& path, const QDir& folder) {
    const RegularFileRead read = read_regular_file(path, kLargestSuperJournal);
    if (read.missing) return false;
    if (!read.read()) return true;  // not ours to judge: left as it is
    const QByteArray& content = read.bytes;
    QStringList journals;
    for (const QByteArray& name : content.split('\0'))
        if (!name.isEmpty()) journals << QFile::decodeName(name);

    QStringList tables;
    for (const QString& journal : journals)
        if (journal.endsWith(kJournalSuffix)) tables << journal.chopped(kJournalSuffix.size());
    // A super-journal still being written does not list all its files yet: any file of the folder may be one.
    if (content.isEmpty() || !content.endsWith('\0')) {
        for (const QString& name : folder.entryList({QStringLiteral("*.db"), QStringLiteral("*.DB")}, QDir::Files))
            tables << folder.filePath(name);
        tables << folder.filePath(kStoreFileName);
    }
    for (const QString& table : tables)
        if (locked_by_another(table)) return true;
    // Opening each file above rolled back the hot journals that named this super-journal; one left over
    // is not SQLite's to roll back now, so the super-journal stays with it.
    for (const QString& journal : journals)
        if (journal_may_roll_back(journal)) return true;
    return false;
}

} // namespace

void remove_store_leftovers(const QString& folder) {
    const QDir dir(folder);
    const QStringList found = dir.entryList({kSuperJournalPrefix + QLatin1Char('*'), kNewTablePrefix + QLatin1Char('*')},
                                            QDir::Files | QDir::Hidden);
    for (const QString& name : found) {
        const QString path = dir.filePath(name);
        if (name.startsWith(kSuperJournalPrefix)) {
            if (!super_journal_needed(path, dir)) QFile::remove(path);
        } else if (name.endsWith(kJournalSuffix)) {
            // The journal of a new table whose file is gone.
            if (!QFileInfo::exists(path.chopped(kJournalSuffix.size()))) QFile::remove(path);
        } else {
            remove_unheld_building_file(path);
        }
    }
}

} // namespace morvel::store
