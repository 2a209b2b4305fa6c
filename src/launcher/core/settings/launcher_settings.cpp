#include "launcher/core/settings/launcher_settings.h"

#include "shared/core/ini_access.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::launcher {

namespace {
const QString kData = QStringLiteral("data");
const QString kSystem = QStringLiteral("system");
const QString kBackup = QStringLiteral("Backup");
const QString kUpdate = QStringLiteral("Aktualizace");
} // namespace

QString backup_time_text(const QDateTime& moment) {
    return moment.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
}

QDateTime parse_backup_time(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const QString& format : {QStringLiteral("d.M.yyyy H:mm:ss"), QStringLiteral("d.M.yyyy H:mm")}) {
        const QDateTime moment = QDateTime::fromString(trimmed, format);
        if (moment.isValid()) return moment;
    }
    const QDate day = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

QString without_trailing_delimiter(const QString& folder) {
    QString result = folder;
    while (result.size() > 1 && (result.endsWith(QLatin1Char('/')) || result.endsWith(QLatin1Char('\\'))))
        result.chop(1);
    return result;
}

LauncherSettings load_launcher_settings(const LauncherPaths& paths) {
    const QString ini = paths.ini_path();
    LauncherSettings s;
    s.data_root = read_ini_string(ini, QStringLiteral("Data"), QStringLiteral("root"), paths.default_data_root());
    s.outputs_folder =
        read_ini_string(ini, kSystem, QStringLiteral("dir_vystupy"), paths.default_outputs_folder());
    s.developer_mode = read_ini_bool(ini, kSystem, QStringLiteral("developer"), false);
    s.backup_root = read_ini_string(ini, kBackup, QStringLiteral("root"), paths.default_backup_root());
    s.last_backup = parse_backup_time(read_ini_string(ini, kBackup, QStringLiteral("posledni_zalohovani"), {}));
    if (!s.last_backup.isValid()) s.last_backup = QDateTime::currentDateTime();
    s.update_server = read_ini_string(ini, kUpdate, QStringLiteral("server"), {});
    s.update_ca_file = read_ini_string(ini, kUpdate, QStringLiteral("ca_soubor"), {});
    s.remote_help = read_ini_string(ini, kSystem, QStringLiteral("vzdalena_pomoc"), paths.default_remote_help());
    return s;
}

void save_program_settings(const QString& ini_path, const LauncherSettings& settings) {
    write_ini_string(ini_path, kData, QStringLiteral("root"), settings.data_root);
    write_ini_string(ini_path, kSystem, QStringLiteral("dir_vystupy"), settings.outputs_folder);
    write_ini_string(ini_path, kSystem, QStringLiteral("developer"),
                     settings.developer_mode ? QStringLiteral("1") : QStringLiteral("0"));
}

void save_service_settings(const QString& ini_path, const LauncherSettings& settings) {
    write_ini_string(ini_path, kSystem, QStringLiteral("vzdalena_pomoc"), settings.remote_help);
    write_ini_string(ini_path, kUpdate, QStringLiteral("server"), settings.update_server);
}

void save_last_backup(const QString& ini_path, const QDateTime& moment) {
    write_ini_string(ini_path, kBackup, QStringLiteral("posledni_zalohovani"), backup_time_text(moment));
}

void save_backup_run(const QString& ini_path, const QDateTime& moment, const QString& backup_root) {
    save_last_backup(ini_path, moment);
    write_ini_string(ini_path, kBackup, QStringLiteral("root"), backup_root);
}

bool read_ask_at_close(const QString& ini_path) {
    return read_ini_bool(ini_path, kBackup, QStringLiteral("dotaz"), true);
}

void save_ask_at_close(const QString& ini_path, bool ask) {
    write_ini_string(ini_path, kBackup, QStringLiteral("dotaz"), ask ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList check_data_root(const QString& data_root) {
    QStringList faults;
    if (data_root.isEmpty() || !QFileInfo(data_root).isDir()) faults << QStringLiteral("Složka musí existovat.");
    if (data_root.size() < 4) faults << QStringLiteral("Krátký název.");
    return faults;
}

} // namespace morvel::launcher
