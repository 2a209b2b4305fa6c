#pragma once
#include "invoicing/core/tables/own_bank_accounts.h"

#include <QDialog>
#include <optional>

class QTableWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// "Vlastní účet" (TForm40): the firm's own accounts, of one bank when `bank_code` is not 0.
class OwnAccountPicker : public QDialog {
    Q_OBJECT
public:
    OwnAccountPicker(InvoicingSession& session, const QList<OwnBankAccount>& accounts, QWidget* parent = nullptr);
    std::optional<OwnBankAccount> chosen() const { return chosen_; }
    QTableWidget* grid() const { return grid_; }

private:
    QList<OwnBankAccount> accounts_;
    QTableWidget* grid_;
    std::optional<OwnBankAccount> chosen_;
};

// Shows the picker, or the message that Banka.db holds no account (of that bank, named by
// `bank_text`); the account picked, if any.
std::optional<OwnBankAccount> pick_own_bank_account(QWidget* parent, InvoicingSession& session, int bank_code,
                                                    const QString& bank_text);

} // namespace morvel::invoicing
