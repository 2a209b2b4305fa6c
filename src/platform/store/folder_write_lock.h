#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace morvel::store {

// The lock that every write into a table folder shares and that a change over several files of the
// folder holds alone (folder_change.h): locks on the hidden file ".morvel-store.lock" of the
// folder, let go by the kernel when their holder dies. Each object opens the file for itself, so
// two connections of one program exclude each other as two programs do. A change waiting for the
// lock goes before writes that come after it.
class FolderWriteLock {
public:
    enum class Mode { Shared, Alone };

    explicit FolderWriteLock(const QString& folder);
    ~FolderWriteLock();
    FolderWriteLock(const FolderWriteLock&) = delete;
    FolderWriteLock& operator=(const FolderWriteLock&) = delete;

    // Waits at most `patience_ms` for the lock; false when another holder kept it that long. A
    // folder where the lock file cannot be made (read-only) has no writers to wait for. While it
    // waits, `waiting` hears the time waited before each pause (a few milliseconds apart); its
    // false ends the wait as the patience's end would.
    bool acquire(Mode mode, int patience_ms, const std::function<bool(int waited_ms)>& waiting = {});
    void release();

private:
    QByteArray path_;
    int fd_ = -1;
};

} // namespace morvel::store
