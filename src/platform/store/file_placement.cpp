#include "platform/store/file_placement.h"

#include "platform/private_files.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

// The rename itself must reach the disk before the caller counts on the table.
void sync_folder_of(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void sync_file(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int rename_without_replacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that flag: a hard link refuses an existing name just as well.
    if (::link(from.constData(), to.constData()) != 0) return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

FileIdentity identity_of(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

int place_built_file(const QString& built, const QString& target, const FileIdentity& replacing) {
    const QByteArray from = QFile::encodeName(built);
    const QByteArray to = QFile::encodeName(target);
    int error = 0;
    if (replacing == FileIdentity{}) {
        error = rename_without_replacing(from, to);
    } else if (identity_of(target) == replacing) {
        error = std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    } else {
        error = identity_of(target) == FileIdentity{} ? rename_without_replacing(from, to) : EEXIST;
    }
    if (error == 0) sync_folder_of(target);
    return error;
}

int replace_with_built_file(const QString& built, const QString& target) {
    // A copy the engine made (VACUUM INTO) has the umask's modes, not the table's.
    if (!make_file_private(built)) return errno ? errno : EPERM;
    sync_file(built);
    QFile::remove(target + QLatin1String("-journal"));
    if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) != 0) return errno;
    sync_folder_of(target);
    return 0;
}

} // namespace morvel::store
