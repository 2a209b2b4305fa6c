#pragma once
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/fixed/fixed_items.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

class BankArchiveBox;

// "Fixní položka": one fixed item with the bank details of a deduction and a temporary archive of
// bank details kept for the rest of the run. The list of all items (TForm12) types the employee's
// number; the employee list (TForm13) edits an item of its current employee.
class FixedItemDialog : public DetailDialog {
    Q_OBJECT
public:
    enum class Form { AnyEmployee, OneEmployee };
    explicit FixedItemDialog(QWidget* parent = nullptr, Form variant = Form::AnyEmployee);

    struct Context {
        store::Database* payroll = nullptr;
        const PayrollSettingsRecord* layout = nullptr;
        const PayrollLookups* lookups = nullptr;
        QString firm_description;
        std::function<void()> open_picker;
        QString employee_name{};  // "Novák Jan", the caption of the one-employee form
    };
    // Shows the item; true when it was saved (`item` holds the typed values).
    bool edit(const Context& context, FixedItem& item);

    QLineEdit* employeeField() const { return employee_; }
    QLineEdit* columnField() const { return column_; }
    QLineEdit* amountField() const { return amount_; }
    QLineEdit* accountField() const { return account_; }
    QLineEdit* bankCodeField() const { return code_; }
    QGroupBox* bankGroup() const { return bank_; }
    QListWidget* archive() const;
    QLabel* whoLabel() const { return who_; }

protected:
    bool confirm_save() override;

private:
    FixedItem typed() const;
    void employeeLeft();
    void columnLeft();
    void putBank(const BankDetails& details);

    Form form_;
    Context context_;
    int employee_number_ = 0;  // the item's, which the one-employee form does not show
    QLineEdit *employee_ = nullptr, *column_, *amount_, *account_, *code_, *variable_, *constant_, *specific_;
    QLabel *who_ = nullptr, *what_, *note_;
    QGroupBox* bank_;
    QListWidget* structure_;
    BankArchiveBox* archive_;
};

} // namespace morvel::payroll
