#pragma once
#include "payroll/core/queries/bank_details.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace morvel::payroll {

class BankArchiveBox;

// The bank connection of one row of the order setup: of an insurer or fund ("Bankovní spojení
// pro zdravotní pojišťovny", TForm39) or of an employee's fixed deduction ("Bankovní spojení pro
// odeslání platby", TForm40, with a temporary archive to copy connections between rows).
class BankConnectionDialog : public DetailDialog {
    Q_OBJECT
public:
    enum class Kind { Insurer, Deduction };
    BankConnectionDialog(Kind kind, QWidget* parent = nullptr);

    // Shows the connection under its heading (and, for a deduction, the note of the columns it
    // concerns). `save` stores the typed connection; an ActionError it throws is shown and the
    // window stays open. True when it was saved.
    bool edit(const QString& heading, const QString& note, const BankDetails& connection,
              const std::function<void(const BankDetails&)>& save);

    QLineEdit* accountField() const { return account_; }
    QLineEdit* bankCodeField() const { return code_; }
    QLineEdit* variableField() const { return variable_; }
    QLineEdit* constantField() const { return constant_; }
    QLineEdit* specificField() const { return specific_; }
    BankArchiveBox* archive() const { return archive_; }

protected:
    bool confirm_save() override;

private:
    BankDetails typed() const;
    void put(const BankDetails& connection);

    std::function<void(const BankDetails&)> save_;
    QLabel *heading_, *note_ = nullptr;
    QLineEdit *account_, *code_, *variable_, *constant_, *specific_;
    BankArchiveBox* archive_ = nullptr;
};

} // namespace morvel::payroll
