#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace morvel::launcher {

// The launcher's own build number; the version check compares the server's number with it.
constexpr int kBuildNumber = 340;

// Where the launcher works: the install root (parent of its own folder) and the user's home,
// under which the default data, output and backup folders lie.
struct LauncherPaths {
    QString install_root;
    QString home;
    QString ini_path() const { return install_root + QStringLiteral("/Morvel.ini"); }
    QString launcher_folder() const { return install_root + QStringLiteral("/Vorn"); }
    QString default_data_root() const { return home + QStringLiteral("/MorvelData"); }
    QString default_outputs_folder() const { return home + QStringLiteral("/MorvelVystupy"); }
    QString default_backup_root() const { return home + QStringLiteral("/MorvelZalohy"); }
    QString default_remote_help() const { return launcher_folder() + QStringLiteral("/anydesk"); }
};

// The suite-wide settings the launcher keeps in Morvel.ini.
struct LauncherSettings {
    QString data_root;
    QString outputs_folder;
    bool developer_mode = false;
    QString backup_root;
    QDateTime last_backup;
    QString update_server;      // HTTPS base address; empty switches the version check off
    QString update_ca_file;     // the only certificates the update server is trusted by; empty = system's
    QString remote_help;        // remote-help program
};

LauncherSettings load_launcher_settings(const LauncherPaths& paths);

// [data] root, [system] dir_vystupy and developer ("1"/"0"), as the settings window saves them.
void save_program_settings(const QString& ini_path, const LauncherSettings& settings);
// [system] vzdalena_pomoc, [Aktualizace] server.
void save_service_settings(const QString& ini_path, const LauncherSettings& settings);
// [Backup] posledni_zalohovani.
void save_last_backup(const QString& ini_path, const QDateTime& moment);
// [Backup] posledni_zalohovani and root, written after a completed backup run.
void save_backup_run(const QString& ini_path, const QDateTime& moment, const QString& backup_root);

bool read_ask_at_close(const QString& ini_path);
void save_ask_at_close(const QString& ini_path, bool ask);

// The moment as the ini keeps it ("5.3.2026 14:05:00") and back; an unreadable text gives an
// invalid QDateTime. A text without time reads as midnight.
QString backup_time_text(const QDateTime& moment);
QDateTime parse_backup_time(const QString& text);

// A folder as typed, without any trailing path delimiter ("/" is kept).
QString without_trailing_delimiter(const QString& folder);

// The faults of a data root as typed: "Složka musí existovat.", "Krátký název.".
QStringList check_data_root(const QString& data_root);

} // namespace morvel::launcher
