#pragma once
#include "payroll/core/code_lists/insurers.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/fixed/fixed_items.h"
#include "payroll/core/payments/bank_connections.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>

#include <array>
#include <memory>

class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

class BankConnectionDialog;

// "Bankovní příkazy" (TForm38), the setup of the bank orders on three pages: where social
// insurance, the advance and withholding tax and the union dues are sent; the connections of the
// insurers and funds; those of the employees' fixed deductions. Every closing keeps the grid of
// the first page; the other two are stored row by row by their dialogs.
class BankOrderSetupWindow : public QDialog {
    Q_OBJECT
public:
    explicit BankOrderSetupWindow(QWidget* parent = nullptr);
    ~BankOrderSetupWindow() override;

    // Shows the payees and the session's insurers and deductions on the first page, modally.
    int open(const PayrollSession& session, const std::array<BankPayee, 4>& payees);

    void showPayees(const std::array<BankPayee, 4>& payees);
    std::array<BankPayee, 4> payees() const;
    QTableWidget* grid() const { return grid_; }
    QTableWidget* insurerGrid() const { return insurerGrid_; }
    QTableWidget* deductionGrid() const { return deductionGrid_; }
    QTabWidget* pages() const { return pages_; }

    // "Upravit" of the second and third page.
    void editInsurer();
    void editDeduction();
    // "Náhled": the basic accounts with the insurers' connections.
    void printBasicAccounts();

private:
    void clearRowsWithoutAccount();
    void showInsurers();
    void showDeductions();

    QTabWidget* pages_;
    QTableWidget *grid_, *insurerGrid_, *deductionGrid_;
    QRadioButton* byColumn_;
    PayrollSession session_;
    std::unique_ptr<store::Database> payroll_;
    QList<Insurer> insurers_;
    QList<FixedItem> deductions_;
    BankConnectionDialog *insurerDialog_ = nullptr, *deductionDialog_ = nullptr;
};

// Registers the hub's "Parametry" beside the bank orders.
void register_bank_order_setup();

} // namespace morvel::payroll
