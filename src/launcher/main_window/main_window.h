#pragma once
#include "launcher/core/backup/archive_password.h"
#include "launcher/core/settings/launcher_settings.h"
#include "launcher/core/updates/version_check.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

class QAction;
class QPlainTextEdit;
class QTabWidget;

namespace morvel::launcher {

class BackupWindow;
class ClickableLabel;
class SettingsWindow;

struct LauncherContext {
    LauncherPaths paths;
    QString disabled_actions;               // of the signed-in user; empty without restriction
    ArchivePassword::Question ask_password;  // asked when no keyring keeps the archive password
    QString signed_in_user{};                // handed to every module started; empty without restriction
};

// The suite's main menu (TFHlavni): starts the module programs, keeps the settings, offers the
// backup of changed firms and shows the version check and the news.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(LauncherContext context, QWidget* parent = nullptr);
    ~MainWindow() override;

    QAction* action(const QString& name) const { return actions_.value(name); }
    const LauncherSettings& settings() const { return settings_; }
    BackupWindow* backup_window();
    SettingsWindow* settings_window();
    UpdateChecker* update_checker() { return &checker_; }
    ArchivePassword& archive_password() { return password_; }
    QString download_url() const { return soubor_ke_stazeni_; }

    // Starts one module program and waits for it with the window hidden; the Czech error when it
    // did not run.
    QString run_module(const QString& relative_path);
    void refresh_backup_action();
    // Takes the values of the settings window after "Uložit"; the Czech note when the archive
    // password could only be kept in memory.
    QString apply_settings_window();

    void apply_version(const std::optional<int>& build);
    void apply_news(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* add_action(const QString& name, const QString& caption);
    void start_up();
    void focus_first_module();  // the first one the user may start
    void open_settings();
    void open_backup();
    void remote_help();
    void version_clicked();
    void run_version_check();
    void publish_state();

    LauncherContext context_;
    LauncherSettings settings_;
    ArchivePassword password_;
    QHash<QString, QAction*> actions_;
    QTabWidget* pages_;
    QPlainTextEdit* scInfo_;
    ClickableLabel* lbVerze_;
    QTimer timer_;
    UpdateChecker checker_;
    BackupWindow* backup_window_ = nullptr;
    SettingsWindow* settings_window_ = nullptr;
    QString soubor_ke_stazeni_;
    bool started_ = false;
    bool version_hidden_ = false;
};

} // namespace morvel::launcher
