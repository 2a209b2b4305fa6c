#pragma once
#include "launcher/core/settings/launcher_settings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace morvel::launcher {

// "Nastavení programu": the data root, the outputs folder and developer mode every module reads
// at start-up, and the launcher's own services (archive password, update server, remote help).
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SettingsWindow(QWidget* parent = nullptr);

    // Refills every control; an unsaved edit is forgotten. The password is shown masked.
    void fill(const LauncherSettings& settings, const std::optional<QString>& archive_password);
    // The values as entered, folders without a trailing delimiter, on top of `base`.
    LauncherSettings entered(const LauncherSettings& base) const;
    // The archive password when it was changed (typed twice the same).
    std::optional<QString> changed_password() const;
    // Saving is refused while the two password fields differ.
    void accept() override;

    void check_settings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* scDataRoot_;
    QLineEdit* scDirVystupy_;
    QCheckBox* scDeveloper_;
    QLineEdit* scHesloZaloh_;
    QLineEdit* scHesloZalohZnovu_;
    QLineEdit* scServer_;
    QLineEdit* scVzdalenaPomoc_;
    QPlainTextEdit* scChyby_;
    std::optional<QString> shown_password_;
};

} // namespace morvel::launcher
