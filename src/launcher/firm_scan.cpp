#include "launcher/firm_scan.h"

#include "platform/path_resolver.h"
#include "shared/file_times.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::launcher {

namespace {

const QStringList& module_table_folders() {
    static const QStringList folders{QStringLiteral("vuradur"), QStringLiteral("inv_maj"), QStringLiteral("mzdy"),
                                     QStringLiteral("ucet"),    QStringLiteral("zudodo"),  QStringLiteral("zodoziv")};
    return folders;
}

bool holds_setup(const QString& firm_folder, const QString& module) {
    return QFileInfo(resolve_path(firm_folder + QLatin1Char('/') + module + QStringLiteral("/Setup.Db"))).isFile();
}

} // namespace

bool is_firm_folder_name(const QString& name) {
    if (name.size() <= 2) return false;
    const QChar tens = name.at(name.size() - 2);
    const QChar units = name.at(name.size() - 1);
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return digit(tens) && digit(units);
}

bool is_firm_folder(const QString& data_root, const QString& name) {
    if (!is_firm_folder_name(name)) return false;
    const QString folder = data_root + QLatin1Char('/') + name;
    if (!QFileInfo(folder).isDir()) return false;
    return holds_setup(folder, QStringLiteral("Firma")) || holds_setup(folder, QStringLiteral("Ucet"));
}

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
