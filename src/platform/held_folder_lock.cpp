#include "platform/held_folder_lock.h"

#include "platform/file_error.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

HeldFolderLock::HeldFolderLock(const QString& folder, const QString& lock_name)
    : folder_(folder), lock_name_(QFile::encodeName(lock_name)) {
    folder_fd_ = Descriptor(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_fd_.valid())
        throw FileError(QStringLiteral("Složku %1 nelze otevřít pro čtení: %2")
                            .arg(QDir::toNativeSeparators(folder), system_reason(errno)));
    open_lock();
}

void HeldFolderLock::open_lock() {
    const QString shown = QDir::toNativeSeparators(QDir(folder_).filePath(QFile::decodeName(lock_name_)));
    for (int tries = 0; tries < 100; ++tries) {
        lock_fd_ = open_folder_fd_at(folder_fd_.get(), lock_name_);
        if (lock_fd_.valid()) {
            own_folder_ = true;
            // Its files removable by their owners alone: no co-worker empties it to remove it.
            struct stat info {};
            if (::fstat(lock_fd_.get(), &info) == 0 && info.st_uid == ::geteuid() && !(info.st_mode & S_ISVTX))
                ::fchmod(lock_fd_.get(), (info.st_mode & 07777) | S_ISVTX);
            return;
        }
        if (errno == ELOOP || errno == ENOTDIR)
            throw FileError(QStringLiteral("Zámek %1 není složka: na jeho místě je odkaz nebo soubor. Odstraňte jej a akci "
                                           "opakujte.")
                                .arg(shown));
        if (errno != ENOENT)
            throw FileError(QStringLiteral("Zámek %1 nelze otevřít: %2").arg(shown, system_reason(errno)));
        const mode_t mode = mode_t(private_folder_mode());
        if (::mkdirat(folder_fd_.get(), lock_name_.constData(), mode) == 0) {
            // The modes exactly, whatever the umask: the group's programs record themselves there.
            // The holder's record goes in at once and stays, so the folder is never empty.
            if (const Descriptor made = open_folder_fd_at(folder_fd_.get(), lock_name_); made.valid()) {
                ::fchmod(made.get(), mode | S_ISVTX);
                store::record_lock_holder(made.get());
            }
            continue;
        }
        if (errno == EEXIST) continue;  // made by another program meanwhile
        if (errno == EACCES || errno == EPERM || errno == EROFS) {
            lock_fd_ = Descriptor(::fcntl(folder_fd_.get(), F_DUPFD_CLOEXEC, 0));
            own_folder_ = false;
            return;
        }
        throw FileError(QStringLiteral("Zámek %1 nelze založit: %2").arg(shown, system_reason(errno)));
    }
    throw FileError(QStringLiteral("Zámek %1 nelze založit: jiný program jej znovu a znovu odstraňuje.").arg(shown));
}

bool HeldFolderLock::acquire(int patience_ms, const Waiting& waiting) {
    int waited = 0;
    int pause = 1;
    for (;;) {
        if (::flock(lock_fd_.get(), LOCK_EX | LOCK_NB) == 0) {
            if (!own_folder_) return true;
            // Renamed aside meanwhile, it is no lock for the programs that come after: the folder
            // now at its name is.
            if (name_stands_for_at(folder_fd_.get(), lock_name_, lock_fd_.get())) {
                store::record_lock_holder(lock_fd_.get());
                return true;
            }
            lock_fd_.reset();
            open_lock();
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK)
            throw FileError(QStringLiteral("Složku %1 nelze zamknout: %2")
                                .arg(QDir::toNativeSeparators(folder_), system_reason(errno)));
        if (waited >= patience_ms || (waiting && !waiting(holder(), waited))) return false;
        QThread::msleep(static_cast<unsigned long>(pause));
        waited += pause;
        pause = std::min(pause * 2, 20);
    }
}

store::ChangeHolder HeldFolderLock::holder() const {
    return own_folder_ ? store::lock_holder(lock_fd_.get()) : store::ChangeHolder{};
}

} // namespace morvel
