#pragma once
#include "payroll/core/code_lists/external_inputs.h"
#include "payroll/windows/payroll_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

class QLineEdit;

namespace morvel::payroll {

// TForm132 "Externí vstup": one item of the piece-work price list.
class ExternalInputDialog : public DetailDialog {
    Q_OBJECT
public:
    explicit ExternalInputDialog(QWidget* parent = nullptr);
    bool edit(ExternalInput& input);

protected:
    bool confirm_save() override;

private:
    ExternalInput typed() const;
    QLineEdit *work_, *rate_, *text_;
};

// TForm74 "Externí vstupy": the piece-work price list Vstup_ex, made on first opening.
class ExternalInputsWindow : public PayrollListWindow {
    Q_OBJECT
public:
    explicit ExternalInputsWindow(QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;
    void print() override;
    ExternalInputDialog& dialog();

protected:
    QList<store::TableModel::Column> columns() const override;
    void prepare(store::Database& payroll) override;

private:
    void editInput(ExternalInput input);
};

} // namespace morvel::payroll
