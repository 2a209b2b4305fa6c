#include "launcher/core/backup/firm_scan.h"

#include "platform/path_resolver.h"
#include "shared/core/file_times.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::launcher {

namespace {

const QStringList& module_table_folders() {
    static const QStringList folders{QStringLiteral("vuradur"), QStringLiteral("inv_maj"), QStringLiteral("mzdy"),
                                     QStringLiteral("ucet"),    QStringLiteral("zudodo"),  QStringLiteral("zodoziv")};
    return folders;
}

} // namespace

DateValue newest_table_time(const QString& firm_folder) {
    DateValue newest;
    for (const QString& module : module_table_folders())
        newest_file_time(firm_folder + QLatin1Char('/') + module, QStringLiteral("*.db"), newest);
    return newest;
}

QStringList changed_firms(const QString& data_root, const QDateTime& last_backup) {
    QStringList firms;
    // File times count in two-second steps; the last backup time does too, so a table written in
    // the same step as the backup is listed rather than missed.
    QDateTime step = last_backup;
    step.setTime(QTime(step.time().hour(), step.time().minute(), step.time().second() / 2 * 2));
    const DateValue last = DateValue::fromDateTime(step);
    const QStringList names =
        QDir(data_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (!is_firm_folder(data_root, name)) continue;
        const DateValue newest = newest_table_time(data_root + QLatin1Char('/') + name);
        if (newest.isNull()) continue;
        if (!(last > newest)) firms << name;
    }
    return firms;
}

} // namespace morvel::launcher
