#pragma once
#include "payroll/core/gross/gross_wage_browse.h"
#include "payroll/core/gross/gross_wage_changes.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

class EmployeePickerWindow;
class GrossWageCorrectionDialog;
class AmountCorrectionWindow;

// TForm18 "Prohlížení hrubých mezd": the month's rows with filters and orders, their correction,
// deletion, the amount correction and the copy of a row to other employees.
class GrossWageBrowseWindow : public QDialog {
    Q_OBJECT
public:
    explicit GrossWageBrowseWindow(QWidget* parent = nullptr);
    ~GrossWageBrowseWindow() override;
    // Shows the month unsorted on its last row; `employee` and `column` are those chosen in the
    // entry, whose rows are drawn blue and red. Every change marks `changes`.
    int open(const PayrollSession& session, int employee, int column, GrossWageChanges& changes);

    void filter();
    void edit();
    void remove();
    void copy(bool with_amounts);
    void correctAmounts();
    QTableWidget* grid() const { return grid_; }
    GrossWageCorrectionDialog& correction();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload(qint64 keep, bool last = false);
    qint64 currentId() const;
    void updateButtons();

    PayrollSession session_;
    std::unique_ptr<store::Database> db_;
    GrossWageChanges* changes_ = nullptr;
    int employee_ = 0, column_ = 0;
    QList<GrossWageRow> rows_;
    QTableWidget* grid_;
    QLineEdit *employeeFilter_, *columnFilter_, *copyFrom_, *copyTo_;
    QComboBox* order_;
    QList<QPushButton*> rowButtons_;
    QPushButton* copyWithout_;
    GrossWageCorrectionDialog* correction_ = nullptr;
    AmountCorrectionWindow* amounts_ = nullptr;
    EmployeePickerWindow* picker_ = nullptr;
};

} // namespace morvel::payroll
