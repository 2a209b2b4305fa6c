#include "platform/file_lock.h"

#include "platform/access_refusal.h"
#include "platform/file_error.h"
#include "platform/private_files.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

FileLock::FileLock(const QString& lock_path) : path_(QFile::encodeName(lock_path)) {
    for (;;) {
        fd_ = open_private_lock_file(path_);
        struct stat opened {};
        if (fd_ >= 0 && (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode))) {
            ::close(fd_);
            throw FileError(QStringLiteral("Zámek %1 není soubor: na jeho místě je jiný druh souboru.").arg(lock_path));
        }
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            if (fd_ >= 0) ::close(fd_);
            // The lock is made beside its file: a folder or a lock of another account refuses it.
            QString why = access_refusal(lock_path, true);
            if (why.isEmpty()) why = folder_write_refusal(QFileInfo(lock_path).absolutePath());
            const QString text = QStringLiteral("Soubor „%1“ nelze zamknout pro zápis.").arg(lock_path);
            throw FileError(why.isEmpty() ? text : text + QLatin1Char(' ') + why);
        }
        struct stat held {}, named {};
        if (::fstat(fd_, &held) == 0 && ::stat(path_.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return;
        ::close(fd_);
    }
}

FileLock::~FileLock() {
    ::unlink(path_.constData());
    ::close(fd_);
}

} // namespace morvel
