#pragma once
#include "invoicing/core/tables/own_bank_accounts.h"

#include <QDialog>
#include <optional>

class QTableWidget;

namespace morvel::payroll {

// "Vlastní bankovní účty organizace" (TForm106): the firm's own accounts to pay from; "Vybrat"
// or Enter takes the current one, Esc ("Zpět") none.
class OwnAccountsPicker : public QDialog {
    Q_OBJECT
public:
    explicit OwnAccountsPicker(QWidget* parent = nullptr);
    std::optional<invoicing::OwnBankAccount> choose(const QList<invoicing::OwnBankAccount>& accounts);
    QTableWidget* grid() const { return grid_; }

private:
    QTableWidget* grid_;
    QList<invoicing::OwnBankAccount> accounts_;
};

} // namespace morvel::payroll
