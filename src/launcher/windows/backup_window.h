#pragma once
#include "launcher/core/settings/launcher_settings.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace morvel::launcher {

class ArchivePassword;
class ClickableLabel;

// "Zálohování dat": lists the firms changed since the last backup and writes one archive per firm
// into the backup folder. Works on the launcher's settings, which it changes after a run.
class BackupWindow : public QDialog {
    Q_OBJECT
public:
    BackupWindow(const QString& ini_path, LauncherSettings& settings, ArchivePassword& password,
                 QWidget* parent = nullptr);

    // Refills the list of changed firms; their number.
    int zjisti_datove_slozky();
    QStringList firms() const { return firms_; }

    // The target chosen in the folder dialog.
    void set_backup_root(const QString& folder);
    // The run of "Zálohovat"; the Czech error text, empty when every archive was written.
    QString run_backup();

    QAction* action_backup() const { return acZalohovat_; }
    // Where the password set at the last run is kept; empty when it was known before.
    QString password_note() const { return password_note_; }
    // "Vytvořit složku": makes the missing backup folder (private to its owner).
    bool create_target();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void check_target();
    void choose_target();
    void show_root();

    QString ini_path_;
    LauncherSettings& settings_;
    ArchivePassword& password_;
    QStringList firms_;
    QAction* acZalohovat_;
    ClickableLabel* scBackupRoot_;
    QLabel* warning_;
    QPushButton* create_button_;
    QString password_note_;
    QPlainTextEdit* list_;
    QCheckBox* ask_at_close_;
    QPushButton* backup_button_;
    QProgressBar* progress_;
    QTimer timer_;
};

} // namespace morvel::launcher
