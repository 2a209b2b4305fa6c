#include "platform/path_resolver.h"

#include "platform/descriptor_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace morvel {

QString find_entry(const QString& folder, const QString& name) {
    if (name.isEmpty()) return QString();
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return QDir(folder).filePath(entry);
    return QString();
}

QString resolve_path(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QString clean = QDir::cleanPath(path);
    const bool absolute = clean.startsWith(QLatin1Char('/'));
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString result = absolute ? QStringLiteral("/") : QString();
    bool found = true;
    for (const QString& part : parts) {
        QString next;
        if (found) next = find_entry(current, part);
        if (next.isEmpty()) {
            found = false;
            next = QDir(current).filePath(part);
        }
        current = next;
    }
    return absolute || !clean.startsWith(QLatin1String("./")) ? QDir::cleanPath(current) : current;
}

QByteArray find_entry_at(int folder_fd, const QString& name) {
    if (name.isEmpty()) return {};
    const QByteArray exact = QFile::encodeName(name);
    struct stat info {};
    if (::fstatat(folder_fd, exact.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) return exact;
    for (const QByteArray& entry : entry_names_at(folder_fd))
        if (QFile::decodeName(entry).compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

} // namespace morvel
