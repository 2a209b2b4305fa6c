#include "platform/store/store_leftovers.h"

#include "platform/store/building_file.h"
#include "platform/store/file_connection.h"
#include "platform/store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace morvel::store {

namespace {

const QLatin1String kJournalSuffix("-journal");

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
// on disk but never reads the super-journal again.
bool journal_may_roll_back(const QString& path) {
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly)) return false;
    char first = 0;
    return journal.getChar(&first) && first != 0;
}

// SQLite writes a super-journal while it commits over several files: the NUL-separated names of
// the files' journals. While the commit runs, its writer holds a write lock on every one of
// those files; after a kill, a file's hot journal that names the super-journal still needs it to
// roll back, and rolls back as soon as the file is opened. Only when neither holds is it orphaned.
bool super_journal_needed(const QString& path, const QDir& folder) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QByteArray content = file.readAll();
    file.close();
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
