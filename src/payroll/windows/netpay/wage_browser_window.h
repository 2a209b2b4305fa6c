#pragma once
#include "payroll/core/payroll_session.h"

#include <QDialog>

class QPushButton;
class QSpinBox;
class QTabWidget;

namespace morvel::payroll {

class RowsGrid;

// "Prohlížení mezd" (TForm133): one month's gross wages, pay list and blocked values, read only,
// filtered by employee and module (0 = all); "Tisk" prints the pay-list page.
class WageBrowserWindow : public QDialog {
    Q_OBJECT
public:
    explicit WageBrowserWindow(QWidget* parent = nullptr);

    // "Vše": the session's month, every employee and module.
    void showAll(const PayrollSession& session);
    // "Filtrovat": the three pages again with the filter.
    void filter();

    RowsGrid* grossGrid() const { return gross_; }
    RowsGrid* payListGrid() const { return payList_; }
    RowsGrid* blockedGrid() const { return blocked_; }
    QSpinBox* employeeBox() const { return employee_; }
    QSpinBox* moduleBox() const { return module_; }
    QSpinBox* monthBox() const { return month_; }

private:
    void print();

    const PayrollSession* session_ = nullptr;
    QSpinBox* employee_;
    QSpinBox* module_;
    QSpinBox* month_;
    QTabWidget* pages_;
    RowsGrid* gross_;
    RowsGrid* payList_;
    RowsGrid* blocked_;
    QPushButton* printButton_;
};

} // namespace morvel::payroll
