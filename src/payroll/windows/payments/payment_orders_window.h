#pragma once
#include "payroll/core/payments/payment_order_items.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace morvel::payroll {

// "Bankovní příkazy" (TForm41): the items of one month that can be paid, chosen by Enter, Space
// or a double click, and what they gather: the payments per creditor with their total, or the
// list of everything missing for them.
class PaymentOrdersWindow : public QDialog {
    Q_OBJECT
public:
    explicit PaymentOrdersWindow(QWidget* parent = nullptr);

    // A month to pay: every item unchosen, nothing gathered yet.
    void prepare(const QString& payroll_folder, const GatheringContext& context, std::vector<PaymentOrderItem> items,
                 const QString& firm_label);
    void toggleItem(int row);
    // Gathers the chosen items from the month's pay list; without any, says so.
    void gatherChosen();

    QListWidget* itemList() const { return items_list_; }
    QListWidget* paymentList() const { return payments_list_; }
    QListWidget* errorList() const { return errors_list_; }
    QLabel* totalLabel() const { return total_; }

private:
    void showGathering(const PaymentGathering& gathering);

    QString payroll_folder_;
    GatheringContext context_;
    std::vector<PaymentOrderItem> items_;
    QLabel* month_;
    QListWidget* items_list_;
    QListWidget* payments_list_;
    QListWidget* errors_list_;
    QLabel* total_;
    QPushButton* gather_;
};

// Registers the hub's "Pokračovat..." beside the bank orders.
void register_payment_orders();

} // namespace morvel::payroll
