#include "shared/core/file_deletion.h"

#include "platform/path_resolver.h"
#include "platform/wildcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool delete_to_recycle_bin(const QString& path) {
    const QString real = resolve_path(path);
    if (real.isEmpty() || !QFileInfo::exists(real)) return false;
    return QFile::moveToTrash(real);
}

} // namespace morvel
