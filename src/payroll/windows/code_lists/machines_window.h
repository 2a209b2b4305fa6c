#pragma once
#include "payroll/core/code_lists/machines.h"
#include "payroll/windows/payroll_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

class QLineEdit;

namespace morvel::payroll {

// TForm16 "Stroj": one machine.
class MachineDialog : public DetailDialog {
    Q_OBJECT
public:
    explicit MachineDialog(QWidget* parent = nullptr);
    // Shows the machine; true when saved (`machine` then holds the typed values).
    bool edit(Machine& machine);
    QLineEdit* field(MachineField f) const;

protected:
    bool confirm_save() override;

private:
    Machine typed() const;
    QLineEdit *number_, *synthetic_, *analytic_, *centre_, *output_, *rate_;
};

// TForm15 "Stroje": the machines whose hours are posted at their rates.
class MachinesWindow : public PayrollListWindow {
    Q_OBJECT
public:
    explicit MachinesWindow(QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;
    void print() override;
    MachineDialog& dialog();

protected:
    QList<store::TableModel::Column> columns() const override;

private:
    void editMachine(Machine machine);
};

} // namespace morvel::payroll
