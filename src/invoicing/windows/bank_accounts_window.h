#pragma once
#include "invoicing/core/tables/own_bank_accounts.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QTableWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// "Vlastní bankovní účty organizace" (TForm2): the firm's own accounts of Banka.db, added,
// changed and deleted in the grid. With "Vybrat" shown, the chosen row is the window's result.
class BankAccountsWindow : public QDialog {
    Q_OBJECT
public:
    BankAccountsWindow(InvoicingSession& session, QWidget* parent = nullptr);

    // Shows the window; with `choosing`, "Vybrat" closes it with the current row.
    std::optional<OwnBankAccount> run(bool choosing);

private slots:
    void on_btPridat_clicked();
    void on_btSmazat_clicked();

private:
    void load();
    void storeRow(int row);
    // False, with the stored account back in its cell, when a failing one is not kept.
    bool accountKept(int row);

    InvoicingSession& session_;
    QTableWidget* grid_ = nullptr;
    QPushButton* choose_ = nullptr;
    QList<OwnBankAccount> accounts_;
    bool loading_ = false;
};

} // namespace morvel::invoicing
