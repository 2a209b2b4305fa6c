#pragma once
#include "payroll/core/employees/children.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace morvel {
class DateField;
}

namespace morvel::payroll {

// TForm9 "Dítě": one child of an employee for the tax advantage.
class ChildWindow : public DetailDialog {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* parent = nullptr);

    // Shows the child; true when "Uložit" closed the window, `child` then holds the entry.
    bool edit(Child& child);
    void show_child(const Child& child);
    Child entered() const;
    QStringList suggestions() const;
    void runChecks();
    QLineEdit* field(const QString& name) const;

private:
    Child child_;
    QLineEdit *first_name_, *surname_, *residence_, *birth_number_, *advantage_;
    DateField* born_;
    QSpinBox* order_;
    QPlainTextEdit* suggestions_;
    bool birthNumberLeft_ = false;  // judged once left, or when the child came with one
};

} // namespace morvel::payroll
