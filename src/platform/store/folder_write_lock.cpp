#include "platform/store/folder_write_lock.h"

#include "platform/store/store_leftovers.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvel::store {

FolderWriteLock::FolderWriteLock(const QString& folder)
    : path_(QFile::encodeName(QDir(folder).filePath(kFolderLockName))) {}

FolderWriteLock::~FolderWriteLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderWriteLock::acquire(Mode mode, int patience_ms) {
    if (fd_ < 0) fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return true;
    const int operation = (mode == Mode::Alone ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int waited = 0;
    for (int pause = 1;; pause = std::min(pause * 2, 50)) {
        if (::flock(fd_, operation) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return true;  // a file system without locks
        if (waited >= patience_ms) return false;
        QThread::msleep(static_cast<unsigned long>(pause));
        waited += pause;
    }
}

void FolderWriteLock::release() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

} // namespace morvel::store
