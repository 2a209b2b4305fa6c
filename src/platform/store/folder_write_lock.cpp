#include "platform/store/folder_write_lock.h"

#include "platform/descriptor_files.h"
#include "platform/private_files.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

// The gate: one byte of the lock file, locked per open file (so per object, also within one
// program). A write takes it shared for a moment on its way to its hold of the folder; a change
// takes it alone before it waits for the folder and keeps it while it runs.
constexpr off_t kGate = 0;

enum class Result { Taken, Busy, Unsupported };

Result lock_byte(int fd, off_t byte, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return Result::Taken;
    return errno == EAGAIN || errno == EACCES || errno == EINTR ? Result::Busy : Result::Unsupported;
}

Result lock_folder(int fd, bool alone) {
    if (::flock(fd, (alone ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return Result::Taken;
    return errno == EWOULDBLOCK || errno == EINTR ? Result::Busy : Result::Unsupported;
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The folder as the engine reaches it: the links of its path resolved (a firm moved away by a link
// of the user's), a link at its own name not followed. Invalid, errno ENOENT, when it is missing.
Descriptor open_locked_folder(const QString& folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    return open_folder_fd(real);
}

[[noreturn]] void refuse_unopened_lock(const QString& folder, const QString& lock, int error) {
    throw StoreError(StoreError::Kind::General,
                     QStringLiteral("Zámek složky %1 nelze otevřít: nemáte právo číst a zapisovat soubor %2 (%3). "
                                    "Bez zámku by zápis jiného programu mohl přepsat váš. Ať vlastník souboru "
                                    "(nebo správce) soubor odstraní nebo vám dá právo zápisu, a akci opakujte.")
                         .arg(shown(folder), shown(lock), system_reason(error)));
}

// The lock file opened, or -1 in a folder this user cannot write where it does not exist (no
// writers to wait for). A lock file that stands there but cannot be opened (another user's 0600,
// one made read-only) refuses the work: taken as no lock, it would let two writers in at once. So
// does anything else than a regular file at its name (a folder, a link, a FIFO a co-worker put there).
int open_lock_file(int folder_fd, const QString& folder) {
    const QByteArray name = QFile::encodeName(kFolderLockName);
    const QString path = QDir(folder).filePath(kFolderLockName);
    const int fd = open_private_lock_file_at(folder_fd, name);
    const int error = errno;
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    if (fd >= 0) ::close(fd);
    const bool stands = ::fstatat(folder_fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    if (fd < 0 && (error == EROFS || (!stands && (error == EACCES || error == EPERM || error == ENOENT)))) return -1;
    if (fd < 0 && stands && S_ISREG(info.st_mode)) refuse_unopened_lock(folder, path, error);
    QString what = QStringLiteral("na jeho místě je jiný druh souboru");
    if (stands && S_ISDIR(info.st_mode)) {
        what = QStringLiteral("na jeho místě je složka");
    } else if (stands && S_ISLNK(info.st_mode)) {
        what = QStringLiteral("na jeho místě je odkaz na %1").arg(link_text_at(folder_fd, name));
    }
    throw StoreError(StoreError::Kind::General, QStringLiteral("Zámek složky %1 není soubor: %2, %3. Odstraňte jej a akci opakujte.")
                                                     .arg(shown(folder), shown(path), what));
}

[[noreturn]] void refuse_unlockable_folder(const QString& folder, int error) {
    throw StoreError(StoreError::Kind::General,
                     QStringLiteral("Složku %1 nelze zamknout pro zápis: souborový systém, na kterém leží, zamykání "
                                    "složek nepodporuje (%2). Zápis by se mohl potkat se zápisem jiného programu; "
                                    "přesuňte data na disk, který zamykání podporuje.")
                         .arg(shown(folder), system_reason(error)));
}

} // namespace

FolderWriteLock::FolderWriteLock(const QString& folder) : folder_(folder) {}

// Its own open of the folder: a lock on the connection's held descriptor would be shared by every
// connection of the program that holds the folder, and exclude none of them.
FolderWriteLock::FolderWriteLock(const QString& folder, int folder_fd) : folder_(folder) {
    if (folder_fd >= 0) folderFd_ = Descriptor(::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FolderWriteLock::~FolderWriteLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderWriteLock::acquire(Mode mode, int patience_ms, const std::function<bool(int waited_ms)>& waiting) {
    if (!folderFd_.valid()) {
        folderFd_ = open_locked_folder(folder_);
        if (!folderFd_.valid()) {
            if (errno == ENOENT) return true;  // no folder, nothing written there
            throw StoreError(StoreError::Kind::General, QStringLiteral("Složku %1 nelze otevřít: %2")
                                                            .arg(shown(folder_), system_reason(errno)));
        }
    }
    // A lock file replaced since it was opened orders no waiter: the one now at the name does.
    if (fd_ >= 0 && !name_stands_for_at(folderFd_.get(), QFile::encodeName(kFolderLockName), fd_)) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) fd_ = open_lock_file(folderFd_.get(), folder_);
    if (fd_ < 0) return true;
    const bool alone = mode == Mode::Alone;
    const short type = alone ? F_WRLCK : F_RDLCK;
    int waited = 0;
    auto wait = [&waited, pause = 1]() mutable {
        QThread::msleep(static_cast<unsigned long>(pause));
        waited += pause;
        pause = std::min(pause * 2, 20);
    };
    const auto given_up = [&] { return waited >= patience_ms || (waiting && !waiting(waited)); };
    // Through the gate: a change keeps it closed while it waits for the writes under way and runs.
    // A file system without byte locks has no gate; the folder's lock still excludes.
    bool gated = false;
    for (Result gate; (gate = lock_byte(fd_, kGate, type)) != Result::Unsupported; wait()) {
        if (gate == Result::Taken) {
            gated = true;
            break;
        }
        if (given_up()) return false;
    }
    for (Result held; (held = lock_folder(folderFd_.get(), alone)) != Result::Taken; wait()) {
        if (held == Result::Unsupported) {
            const int error = errno;
            if (gated) lock_byte(fd_, kGate, F_UNLCK);
            refuse_unlockable_folder(folder_, error);
        }
        if (given_up()) {
            if (gated) lock_byte(fd_, kGate, F_UNLCK);
            return false;
        }
    }
    folderLocked_ = true;
    if (!alone && gated) lock_byte(fd_, kGate, F_UNLCK);
    return true;
}

void FolderWriteLock::release() {
    if (folderLocked_) ::flock(folderFd_.get(), LOCK_UN);
    folderLocked_ = false;
    if (fd_ >= 0) lock_byte(fd_, kGate, F_UNLCK);
}

} // namespace morvel::store
