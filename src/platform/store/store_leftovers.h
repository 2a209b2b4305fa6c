#pragma once
#include <QString>

namespace morvel::store {

// Files of the store's own in a folder: the connection's main file, the super-journals SQLite
// writes beside it for commits over several table files, and new tables being built.
inline const QString kStoreFileName = QStringLiteral(".morvel-store");
inline const QString kSuperJournalPrefix = QStringLiteral(".morvel-store-mj");
inline const QString kNewTablePrefix = QStringLiteral(".morvel-store-new-");
// The folder's write lock (folder_write_lock.h) and the staging folder of a change over several
// files with its journal (folder_change.h).
inline const QString kFolderLockName = QStringLiteral(".morvel-store.lock");
inline const QString kChangeFolderName = QStringLiteral(".morvel-store-change");

// Removes what a killed program left in `folder`: super-journals no hot journal names any more
// and new tables whose builder is gone. A file another program still works with is kept.
void remove_store_leftovers(const QString& folder);

} // namespace morvel::store
