#include "platform/store/database_impl.h"
#include "platform/store/folder_change.h"
#include "platform/store/folder_write_lock.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace morvel::store {

namespace {

StoreError folder_busy(const QString& folder) {
    return StoreError(StoreError::Kind::Locked,
                      QStringLiteral("Tabulky ve složce %1 právě mění jiný program. Akci opakujte později.")
                          .arg(QDir::toNativeSeparators(folder)));
}

} // namespace

FolderWriteLock& DatabaseImpl::folderLock() {
    if (!folderLock_) folderLock_ = std::make_unique<FolderWriteLock>(folder, heldFolder.fd());
    return *folderLock_;
}

DatabaseImpl::WriteHold DatabaseImpl::holdWrites() {
    if (readOnly)
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Tabulky ve složce %1 jsou otevřeny jen pro čtení.").arg(QDir::toNativeSeparators(folder)));
    if (memory || folderAlone_) return WriteHold(nullptr);
    if (writeHolds_++ > 0) return WriteHold(this);
    try {
        const QString staging = QDir(folder).filePath(kChangeFolderName);
        for (;;) {
            if (!folderLock().acquire(FolderWriteLock::Mode::Shared, lockPatienceMs(), folderWaiting))
                throw folder_busy(folder);
            // Under the shared lock no change runs: a staging folder is what a killed one left.
            if (!QFileInfo(staging).isDir()) break;
            folderLock().release();
            if (!folderLock().acquire(FolderWriteLock::Mode::Alone, lockPatienceMs(), folderWaiting))
                throw folder_busy(folder);
            settle_interrupted_change(folder);
            folderLock().release();
        }
        letReplacedFilesGo();
    } catch (...) {
        --writeHolds_;
        folderLock().release();
        throw;
    }
    return WriteHold(this);
}

void DatabaseImpl::endWrite() {
    if (--writeHolds_ == 0) folderLock().release();
}

void DatabaseImpl::letReplacedFilesGo() {
    forgetReplacedFiles();
    for (const Attached& a : std::as_const(attached_))
        if (!attachedUnchanged(a.path))
            throw StoreError(StoreError::Kind::Locked,
                             QStringLiteral("Tabulku %1 mezitím nahradil jiný program. Akci opakujte.").arg(a.tableName));
}

void DatabaseImpl::holdFolderAlone() {
    if (memory) return;
    if (transactionDepth > 0 || writeHolds_ > 0 || folderAlone_)
        throw std::logic_error("the folder is held alone outside every write");
    if (!folderLock().acquire(FolderWriteLock::Mode::Alone, lockPatienceMs(), folderWaiting)) throw folder_busy(folder);
    folderAlone_ = true;
    forgetReplacedFiles();
}

void DatabaseImpl::releaseFolder() {
    if (!folderAlone_) return;
    folderAlone_ = false;
    forgetReplacedFiles();
    folderLock().release();
}

} // namespace morvel::store
