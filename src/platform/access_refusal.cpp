#include "platform/access_refusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

namespace {

bool refused(const QString& path, int mode) {
    return ::access(QFile::encodeName(path).constData(), mode) != 0 && (errno == EACCES || errno == EPERM);
}

QString shown(const QString& path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }

// The first folder on the way to `path` that this account may not enter; empty when it may enter
// them all.
QString closed_folder_on_the_way(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        folder += QLatin1Char('/') + parts.at(i);
        if (refused(folder, X_OK)) return folder;
    }
    return {};
}

} // namespace

QString access_refusal(const QString& path, bool write) {
    if (const QString closed = closed_folder_on_the_way(path); !closed.isEmpty())
        return QStringLiteral("Do složky „%1“ nemáte právo vstoupit, soubor „%2“ proto nelze číst.").arg(shown(closed), shown(path));
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A name looked for in any spelling needs the folder's list.
        const QString folder = QFileInfo(path).absolutePath();
        if (errno == ENOENT && refused(folder, R_OK))
            return QStringLiteral("Obsah složky „%1“ nemáte právo číst, soubor „%2“ proto nelze najít.").arg(shown(folder), shown(path));
        return {};
    }
    if (refused(path, R_OK)) return QStringLiteral("Soubor „%1“ nemáte právo číst.").arg(shown(path));
    if (write && refused(path, W_OK)) return QStringLiteral("Do souboru „%1“ nemáte právo zapisovat.").arg(shown(path));
    return {};
}

QString folder_write_refusal(const QString& folder) {
    if (const QString closed = closed_folder_on_the_way(QDir(folder).filePath(QStringLiteral("x"))); !closed.isEmpty())
        return QStringLiteral("Do složky „%1“ nemáte právo vstoupit.").arg(shown(closed));
    if (refused(folder, W_OK | X_OK)) return QStringLiteral("Do složky „%1“ nemáte právo zapisovat.").arg(shown(folder));
    return {};
}

} // namespace morvel
