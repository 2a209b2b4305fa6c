#pragma once
#include "payroll/core/wage_sheets/credit_sheet.h"
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel::payroll {

struct PayrollSession;

// "Zápočtové listy" (TForm101): the credit sheet of a leaving employee, the card looked up by its
// number, the rest typed; the sickness periods of the twelve months before leaving come from this
// year's and last year's gross wages.
class CreditSheetWindow : public QDialog {
    Q_OBJECT
public:
    explicit CreditSheetWindow(QWidget* parent = nullptr);

    void open(const PayrollSession& session);
    std::function<void()> openPicker;  // the employee overview of the main window

    // "Hledat": the card of the typed number; false (after its message) when there is none.
    bool lookUp();
    // "Náhled": the checks, the sheet's preview, then every input cleared.
    void preview();
    CreditSheetEntries entries() const;
    void clearInputs();

protected:
    // Esc and "Zpět" ask before typed entries of a sheet not previewed are dropped.
    void reject() override;

private:
    QLineEdit* line(const char* name, int length);
    QLabel* shown(const char* name);
    void showEmployee();

    const PayrollSession* session_ = nullptr;
    std::optional<CreditSheetEmployee> employee_;
    QLabel* lastYear_;
    QLineEdit* number_;
    QPushButton* find_;
    QPushButton* preview_;
    QRadioButton* capacityChanged_;
    QRadioButton* capacitySame_;
    QCheckBox* pension_;
    QRadioButton* insured_;
    QRadioButton* notInsured_;
    QRadioButton* saving_;
    QRadioButton* notSaving_;
    UnsavedGuard guard_{this};
};

} // namespace morvel::payroll
