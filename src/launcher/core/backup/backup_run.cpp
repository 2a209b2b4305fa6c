#include "launcher/core/backup/backup_run.h"

#include "launcher/core/backup/backup_archive.h"
#include "shared/core/action_error.h"
#include "shared/core/folder_snapshot.h"

#include <QFileInfo>

namespace morvel::launcher {

bool backup_target_available(const QString& backup_root) {
    return !backup_root.isEmpty() && QFileInfo(backup_root).isDir();
}

BackupRun back_up_firms(const QString& data_root, const QString& backup_root, const QStringList& firms,
                        const QString& password,
                        const std::function<void(int firm_index, int percent)>& progress) {
    if (!backup_target_available(backup_root))
        throw ActionError(QStringLiteral("Cíl není dostupný!"));
    BackupRun run;
    QStringList links;
    for (int i = 0; i < firms.size(); ++i) {
        const QString archive = backup_archive_path(backup_root, firms[i]);
        const QStringList left_out =
            write_firm_archive(data_root + QLatin1Char('/') + firms[i], archive, password, [&](int percent) {
                if (progress) progress(i, percent);
            });
        for (const QString& link : left_out)
            links << firms[i] + QLatin1Char('/') + link;
        run.archives << archive;
    }
    run.left_out_links_line = left_out_links_line(links);
    return run;
}

} // namespace morvel::launcher
