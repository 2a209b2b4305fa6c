#pragma once
#include <QByteArray>
#include <QString>

namespace morvel {

// An exclusive lock on a lock file, waited for in the kernel's queue; a program that dies while
// holding it loses it with its process. The file is removed before the lock is let go; whoever
// then holds a lock on the removed file tries again on a new one. Throws FileError (Czech) when
// the lock file cannot be made.
class FileLock {
public:
    explicit FileLock(const QString& lock_path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    QByteArray path_;
    int fd_ = -1;
};

} // namespace morvel
