#pragma once
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>
#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace morvel {
class TkvEdit;
}

namespace morvel::service {

// TForm41 "Dohrání volitelných hledisek": the cards' names and optional attributes into every
// gross-wage table and pay list of the year.
class OptionalAttributesWindow : public QDialog {
    Q_OBJECT
public:
    explicit OptionalAttributesWindow(QWidget* parent = nullptr);
    void open(const QString& payroll_folder) { folder_ = payroll_folder; }
    // "Dohraj".
    void run();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString folder_;
    QLabel* lbTabulka_;
    QProgressBar* ProgressBar1_;
    QPushButton* Button2_;
};

// TForm44 "Hromadné dohrání bankovních spojení do fixních položek".
class BankConnectionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit BankConnectionsWindow(QWidget* parent = nullptr);
    void open(const QString& payroll_folder) { folder_ = payroll_folder; }
    // "Start".
    void run();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString folder_;
    QList<TkvEdit*> edits_;  // Edit1 .. Edit8
    QRadioButton* RadioButton1_;
    QRadioButton* RadioButton2_;
    QProgressBar* ProgressBar1_;
    QPushButton* Button2_;
};

// TForm81 "Struktura výplatní listiny": the pay-list structure of rid_mzdy.idx.
class PayListStructureWindow : public QDialog {
    Q_OBJECT
public:
    explicit PayListStructureWindow(QWidget* parent = nullptr);
    // Reads the control record into the edits; throws FileError when it is missing.
    void open(const QString& payroll_folder);
    // "Uložit": refuses an empty edit before anything is written.
    void save();
    // "Storno" and Esc ask before typed changes are dropped.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString folder_;
    QList<TkvEdit*> edits_;  // by byte of the structure
    UnsavedGuard guard_{this};
};

} // namespace morvel::service
