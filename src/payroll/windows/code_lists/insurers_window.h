#pragma once
#include "payroll/core/code_lists/insurers.h"
#include "payroll/windows/payroll_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace morvel::payroll {

// Tfmz003 "Zdravotní pojišťovna nebo fond": one insurer or fund; the kind fixes the number's
// range and is chosen only for a new entry.
class InsurerDialog : public DetailDialog {
    Q_OBJECT
public:
    explicit InsurerDialog(QWidget* parent = nullptr);
    bool edit(Insurer& insurer, bool is_new);
    QComboBox* kindField() const { return kind_; }
    QLineEdit* numberField() const { return number_; }

protected:
    bool confirm_save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kindChanged();
    bool numberRefused();
    QComboBox* kind_;
    QLabel* note_;
    QLineEdit *number_, *code_, *name_, *account_, *bank_, *variable_, *constant_, *specific_;
};

// TForm26 "Zdravotní pojišťovny a fondy".
class InsurersWindow : public PayrollListWindow {
    Q_OBJECT
public:
    explicit InsurersWindow(QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;
    InsurerDialog& dialog();

protected:
    QList<store::TableModel::Column> columns() const override;
    void prepare(store::Database& payroll) override;

private:
    void editInsurer(Insurer insurer, bool is_new);
};

} // namespace morvel::payroll
