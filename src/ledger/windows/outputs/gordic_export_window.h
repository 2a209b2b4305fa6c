#pragma once
#include "ledger/core/outputs/gordic_export.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace morvel::ledger {

struct LedgerSession;

// "Gordic 56Gg" (TForm179gordic) of the outputs group: the journal rows of a range of months,
// optionally with the opening balances, written as a 56Gg text file for the public-sector program,
// with the subject line of the e-mail that carries it and the check turnovers of what was written.
// The folder and both company numbers are kept in Morvel.ini.
class GordicExportWindow : public QDialog {
    Q_OBJECT

public:
    explicit GordicExportWindow(LedgerSession& session, QWidget* parent = nullptr);

    GordicEntries entries() const;
    void exportFile();      // "Vytvoř soubor"
    void showTurnovers();   // "Kontrolní obraty"
    void copySubject();     // "Kopírovat"
    // The path of the last file written; empty before the first.
    const QString& writtenPath() const { return path_; }
    const GordicExport& exported() const { return exported_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void readSettings();
    void writeSettings() const;
    void exportChanged();

    LedgerSession& session_;
    QLineEdit *folder_, *processing_, *accounting_, *address_, *subject_;
    QLabel* file_;
    QComboBox* identifier_;
    QSpinBox *monthFrom_, *monthTo_;
    QCheckBox* opening_;
    QAction *export_, *turnovers_, *copy_;
    GordicExport exported_;
    QString path_;
};

} // namespace morvel::ledger
