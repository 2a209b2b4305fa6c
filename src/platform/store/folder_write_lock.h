#pragma once
#include "platform/descriptor_files.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace morvel::store {

// The lock that every write into a table folder shares and that a change over several files of the
// folder holds alone (folder_change.h), let go by the kernel when its holder dies. Each object
// opens the folder for itself, so two connections of one program exclude each other as two
// programs do.
//
// What excludes is a lock on the folder itself (flock on a descriptor of the folder: shared for a
// write, exclusive for a change): a co-worker can remove a file, but not a folder that holds
// tables, and a folder renamed takes its tables along. The hidden file ".morvel-store.lock" only
// orders the waiters: a change closes its gate (a byte lock) before it waits, so that writes
// coming one after another cannot keep it waiting for ever. The folder and the lock file are
// locks of their own: no other lock of the suite takes them (the invoice series and the firm's
// opening lock other objects).
class FolderWriteLock {
public:
    enum class Mode { Shared, Alone };

    explicit FolderWriteLock(const QString& folder);
    // The folder already open as `folder_fd` (a connection's held folder), opened again for this object.
    FolderWriteLock(const QString& folder, int folder_fd);
    ~FolderWriteLock();
    FolderWriteLock(const FolderWriteLock&) = delete;
    FolderWriteLock& operator=(const FolderWriteLock&) = delete;

    // Waits at most `patience_ms` for the lock; false when another holder kept it that long. Only a
    // folder this user cannot write and that has no lock file has no writers to wait for. A lock
    // file this user may not open, or a file system that cannot lock a folder, refuses the work
    // (StoreError naming it). While it waits, `waiting` hears the time waited before each pause (a
    // few milliseconds apart); its false ends the wait as the patience's end would.
    bool acquire(Mode mode, int patience_ms, const std::function<bool(int waited_ms)>& waiting = {});
    void release();

private:
    QString folder_;
    Descriptor folderFd_;  // the folder, opened once by this object: what is locked
    int fd_ = -1;          // the lock file: the gate
    bool folderLocked_ = false;
};

} // namespace morvel::store
