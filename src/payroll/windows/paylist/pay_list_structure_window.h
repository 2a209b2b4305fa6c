#pragma once
#include "payroll/core/control/payroll_settings_record.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::payroll {

// TForm2 "Struktura výplatní listiny": the first layout of a new firm's pay list, one edit per
// column position (two for modules with a block), checked whenever an edit is left.
class PayListStructureWindow : public QDialog {
    Q_OBJECT
public:
    explicit PayListStructureWindow(QWidget* parent = nullptr);

    // Proposes columns 1 to 18 for the record and shows the window; true when the pay list of
    // `payroll_folder` was set up (the record then holds the saved layout).
    bool setUp(const QString& payroll_folder, PayrollSettingsRecord& record);

    QLineEdit* columnEdit(int position) const { return edits_[position]; }
    QStringList faults() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeEdits();
    void check();
    void save();

    std::array<QLineEdit*, PayrollSettingsRecord::module_column_count> edits_{};
    QGroupBox* faultsGroup_ = nullptr;
    QListWidget* faultList_ = nullptr;
    QPushButton* save_ = nullptr;
    QString folder_;
    PayrollSettingsRecord record_;
};

} // namespace morvel::payroll
