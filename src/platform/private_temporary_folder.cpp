#include "platform/private_temporary_folder.h"

#include "platform/link_safe_removal.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

PrivateTemporaryFolder::PrivateTemporaryFolder(const QString& prefix) {
    QByteArray pattern = QFile::encodeName(QDir::temp().filePath(prefix + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(pattern.data())) {
        error_ = system_reason(errno);
        return;
    }
    path_ = QFile::decodeName(pattern);
    fd_ = open_folder_fd(path_);
    struct stat info {};
    if (!fd_.valid() || ::fstat(fd_.get(), &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        error_ = fd_.valid() ? QStringLiteral("složku %1 mezitím nahradil někdo jiný").arg(QDir::toNativeSeparators(path_))
                             : system_reason(errno);
        fd_.reset();
        remove_own_entry(path_);
        path_.clear();
    }
}

PrivateTemporaryFolder::~PrivateTemporaryFolder() {
    if (!fd_.valid()) return;
    fd_.reset();
    remove_own_entry(path_);
}

} // namespace morvel
