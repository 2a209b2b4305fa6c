#pragma once
#include "payroll/core/payments/payment_outputs.h"

#include <QHash>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace morvel::payroll {

// The ten pages of the payment window, one per output, with an edit for every entry of the page
// (key parts masked) and its "Vytvořit"; the entries of the bank files' shared panel (organisation
// and payment date) live below the pages.
class PaymentOrderPages {
public:
    PaymentOrderPages(QTabWidget* pages, QWidget* panel);

    PaymentEntries entries() const;
    void show(const PaymentEntries& entries);
    QLineEdit* edit(const QString& entry) const { return edits_.value(entry); }
    QPushButton* createButton(PaymentOutput output) const { return create_.value(int(output)); }
    // The page's "..." that offers the firm's own accounts: the accounts of which bank.
    struct AccountPicker {
        QPushButton* button = nullptr;
        int bank_code = -1;
        QString bank_text;
    };
    QHash<int, AccountPicker> accountPickers() const { return pickers_; }
    // The edit of the account paid from on the page.
    QLineEdit* accountEdit(PaymentOutput output) const;
    PaymentOutput current() const;
    void select(PaymentOutput output);

private:
    void showPanel();
    QTabWidget* pages_;
    QWidget* panel_;
    QHash<QString, QLineEdit*> edits_;
    QHash<int, QPushButton*> create_;
    QHash<int, AccountPicker> pickers_;
};

} // namespace morvel::payroll
