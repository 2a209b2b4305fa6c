#include "platform/archive_folder_lock.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvel {

namespace {

void remove_partial_archives(const QDir& folder, const QStringList& archiveMasks) {
    QStringList leftovers;
    for (const QString& mask : archiveMasks)
        leftovers << mask + QLatin1String(".part") << mask + QLatin1String(".part.??????");
    for (const QString& name : folder.entryList(leftovers, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
}

} // namespace

ArchiveFolderLock::ArchiveFolderLock(const QString& folder, const QStringList& archiveMasks) {
    // The folder itself is locked, so no lock file is left among the archives. Where a file system
    // cannot lock it, nothing is swept.
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;  // no such folder: the archive's own write says so
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) remove_partial_archives(QDir(folder), archiveMasks);
    ::flock(fd_, LOCK_SH);
}

ArchiveFolderLock::~ArchiveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace morvel
