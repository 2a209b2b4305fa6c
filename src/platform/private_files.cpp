#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>

namespace morvel {

namespace {
std::atomic<DataSharing> g_sharing{DataSharing::Owner};

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kGroupFile = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kGroupFolder = kGroupFile | QFileDevice::ExeGroup;
} // namespace

void set_data_sharing(DataSharing sharing) { g_sharing = sharing; }
DataSharing data_sharing() { return g_sharing; }

QFileDevice::Permissions private_file_permissions() {
    return data_sharing() == DataSharing::Group ? kOwnerFile | kGroupFile : kOwnerFile;
}

QFileDevice::Permissions private_folder_permissions() {
    return data_sharing() == DataSharing::Group ? kOwnerFolder | kGroupFolder : kOwnerFolder;
}

int private_file_mode() { return data_sharing() == DataSharing::Group ? 0660 : 0600; }

bool make_private_folder(const QString& path) {
    if (path.isEmpty()) return false;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir()) return true;
    // The missing folders from the outermost in, so each one is private before anything goes into it.
    QStringList missing;
    for (QString folder = absolute; !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) break;
        folder = parent;
    }
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && !QFileInfo(folder).isDir()) return false;
        if (!QFile::setPermissions(folder, private_folder_permissions())) return false;
    }
    return QFileInfo(absolute).isDir();
}

bool make_file_private(const QString& path) {
    return QFile::setPermissions(path, private_file_permissions());
}

bool make_file_private(QFileDevice& file) {
    return file.setPermissions(private_file_permissions());
}

bool open_private_for_writing(QFileDevice& file) {
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (make_file_private(file)) return true;
    file.close();
    return false;
}

int open_private_lock_file(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode_t(private_file_mode()));
    // The umask may have narrowed a group's bits; a lock file of another user keeps its own.
    if (fd >= 0) (void)::fchmod(fd, mode_t(private_file_mode()));
    return fd;
}

void apply_private_umask() {
    ::umask(data_sharing() == DataSharing::Group ? 007 : 077);
}

} // namespace morvel
