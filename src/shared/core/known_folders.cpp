#include "shared/core/known_folders.h"

#include "shared/core/action_error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace morvel {

QString temp_folder() {
    const QString path = QDir::tempPath();
    if (path.isEmpty() || !QFileInfo(path).isDir())
        throw ActionError(QStringLiteral("Nepodařilo se získat cestu do dočasné složky."));
    return path.endsWith(u'/') ? path : path + u'/';
}

QString downloads_folder() {
    const QString known = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!known.isEmpty() && known != QDir::homePath()) return known;
    return QDir::homePath() + QStringLiteral("/Downloads");
}

} // namespace morvel
