#include "launcher/backup_run.h"

#include "launcher/backup_archive.h"
#include "shared/core/action_error.h"

#include <QFileInfo>

namespace morvel::launcher {

bool backup_target_available(const QString& backup_root) {
    return !backup_root.isEmpty() && QFileInfo(backup_root).isDir();
}

QStringList back_up_firms(const QString& data_root, const QString& backup_root, const QStringList& firms,
                          const QString& password, const std::function<void(int firm_index, int percent)>& progress) {
    if (!backup_target_available(backup_root))
        throw ActionError(QStringLiteral("Cíl není dostupný!"));
    QStringList written;
    for (int i = 0; i < firms.size(); ++i) {
        const QString archive = backup_archive_path(backup_root, firms[i]);
        write_firm_archive(data_root + QLatin1Char('/') + firms[i], archive, password, [&](int percent) {
            if (progress) progress(i, percent);
        });
        written << archive;
    }
    return written;
}

} // namespace morvel::launcher
