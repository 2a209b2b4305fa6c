#pragma once
#include "service/core/morvel9/export_settings.h"
#include "shared/core/keyring_secrets.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;

namespace morvel::service {

// "ExportDat" (TExportDat): the tables and control records of a firm folder typed by the user,
// exported into the Morvel9 database. The folder and the database come from nastaveni.ini of the
// install root and go back there on closing; a database on a server takes its user and the
// password from the desktop keyring. The boxes keep their ticks while the program runs.
class Morvel9ExportWindow : public QDialog {
    Q_OBJECT
public:
    explicit Morvel9ExportWindow(QWidget* parent = nullptr);

    bool running() const { return running_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    class Progress;
    void acExportExecute();
    void scSlozkaChange();
    bool target_ready(const ExportSettings& settings, QString* password);
    void set_running(bool running);
    ExportSettings typed_settings() const;

    QLineEdit* scSlozka_;
    QLineEdit* scFb_;
    QLineEdit* scServer_;
    QSpinBox* scPort_;
    QLineEdit* scUzivatel_;
    QLineEdit* scHeslo_;
    QLabel* lbRok_;
    QLabel* lbTabulka_;
    QProgressBar* ProgressBar1_;
    QHash<QString, QCheckBox*> boxes_;
    SecretStore secrets_;
    bool running_ = false;
};

} // namespace morvel::service
