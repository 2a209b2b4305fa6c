#pragma once
#include "platform/descriptor_files.h"
#include "platform/store/change_holder.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace morvel {

// An exclusive lock that a co-worker's unlink cannot break: `flock` on a folder of its own, named
// `lock_name`, inside `folder`. A lock file can be removed while it is held, and a second program
// then makes a new one and locks that beside the first holder; this folder holds its holder's
// record, so it can be neither unlinked nor removed as an empty folder. Locking needs only a
// read-only descriptor: a folder read-only to this user is locked as any other. Where such a
// folder lacks the lock folder and it cannot be made there, the folder itself is locked; this
// program then cannot write into the folder, so it never holds the store's lock of the folder
// meanwhile. Another object than the store's lock of the folder (folder_write_lock.h): holding
// both at once never makes one wait for the other.
class HeldFolderLock {
public:
    using Waiting = std::function<bool(const store::ChangeHolder& holder, int waited_ms)>;

    // Opens `folder` and its lock folder, making it when missing. Throws FileError (Czech) when
    // `folder` cannot be opened for reading, or a link or a file stands at the lock folder's name.
    HeldFolderLock(const QString& folder, const QString& lock_name);
    HeldFolderLock(const HeldFolderLock&) = delete;
    HeldFolderLock& operator=(const HeldFolderLock&) = delete;

    // Waits at most `patience_ms` for the lock; false when another holder kept it that long.
    // While it waits, `waiting` hears the holder and the time waited before each pause (a few
    // milliseconds apart); its false ends the wait as the patience's end would. Throws FileError
    // when the file system cannot lock the folder. The lock goes with the object.
    bool acquire(int patience_ms, const Waiting& waiting);
    // Who holds the lock, as the holder's record names it; unknown when there is none.
    store::ChangeHolder holder() const;

private:
    void open_lock();

    QString folder_;
    QByteArray lock_name_;
    Descriptor folder_fd_;
    Descriptor lock_fd_;  // the lock folder, or the folder itself where it cannot be made
    bool own_folder_ = false;
};

} // namespace morvel
