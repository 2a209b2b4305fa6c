#pragma once
#include "payroll/core/control/bank_record.h"

#include <QDialog>

#include <array>

class QTableWidget;

namespace morvel::payroll {

// "Bankovní příkazy" (TForm38), the setup of the bank orders: where social insurance, the advance
// and withholding tax and the union dues are sent. Every closing keeps the grid.
class BankOrderSetupWindow : public QDialog {
    Q_OBJECT
public:
    explicit BankOrderSetupWindow(QWidget* parent = nullptr);

    void showPayees(const std::array<BankPayee, 4>& payees);
    std::array<BankPayee, 4> payees() const;
    QTableWidget* grid() const { return grid_; }

private:
    void clearRowsWithoutAccount();
    QTableWidget* grid_;
};

// Registers the hub's "Parametry" beside the bank orders.
void register_bank_order_setup();

} // namespace morvel::payroll
