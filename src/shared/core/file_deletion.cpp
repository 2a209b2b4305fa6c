#include "shared/core/file_deletion.h"

#include "platform/path_resolver.h"
#include "platform/wildcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace morvel {

int delete_files_by_mask(const QString& folder, const QString& mask) {
    const QString real = resolve_path(folder);
    const QFileInfo info(real);
    if (real.isEmpty() || !info.isDir()) return 0;
    if (!info.isReadable() || !info.isExecutable()) return -1;
    int deleted = 0;
    for (const QString& name : matching_entries(real, mask))
        if (QFile::remove(QDir(real).filePath(name))) ++deleted;
    return deleted;
}

void delete_files_matching(const QString& path_with_mask) {
    const QFileInfo info(path_with_mask);
    delete_files_by_mask(info.path(), info.fileName());
}

void delete_paradox_aux_files(const QString& folder) {
    for (const char* mask : {"*.px", "*.x??", "*.y??", "*.val"})
        delete_files_matching(folder + u'/' + QLatin1String(mask));
}

namespace {

// A trash of the desktop: the user's own, or that of the file's volume ("/mnt/.Trash-1000").
bool in_a_trash(const QString& trashed) {
    if (!QDir::isAbsolutePath(trashed)) return false;
    const QString home_trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/");
    const QString uid = QString::number(::getuid());
    return trashed.startsWith(home_trash) || trashed.contains(QStringLiteral("/.Trash-%1/files/").arg(uid)) ||
           trashed.contains(QStringLiteral("/.Trash/%1/files/").arg(uid));
}

} // namespace

bool delete_to_recycle_bin(const QString& path) {
    const QString real = resolve_path(path);
    if (real.isEmpty() || !QFileInfo::exists(real)) return false;
    QString trashed;
    if (!QFile::moveToTrash(real, &trashed)) return false;
    if (in_a_trash(trashed)) return true;
    // Moved somewhere that is no trash (a folder "files" under the working folder): put it back.
    const QString absolute = QFileInfo(trashed).absoluteFilePath();
    if (QFileInfo::exists(absolute) && !QFileInfo::exists(real)) QDir().rename(absolute, real);
    return false;
}

} // namespace morvel
