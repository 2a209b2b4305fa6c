#pragma once
#include "payroll/core/payments/payment_order_items.h"
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payments/payment_outputs.h"

#include <memory>
#include <optional>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::payroll {

class OwnAccountsPicker;
class PaymentOrderPages;

// "Bankovní příkazy" (TForm41): the items of one month that can be paid, chosen by Enter, Space
// or a double click, and what they gather: the payments per creditor with their total, or the
// list of everything missing for them. A page per output holds what the output needs; its
// "Vytvořit" checks the page, gathers and makes the output.
class PaymentOrdersWindow : public QDialog {
    Q_OBJECT
public:
    explicit PaymentOrdersWindow(QWidget* parent = nullptr);
    ~PaymentOrdersWindow() override;

    // A month to pay: every item unchosen, nothing gathered yet, the pages' entries and the page
    // last used.
    void prepare(const QString& payroll_folder, const GatheringContext& context, std::vector<PaymentOrderItem> items,
                 const QString& firm_label, const PaymentEntries& entries, PaymentOutput page);
    void setInvoicingFolder(const QString& folder) { invoicing_folder_ = folder; }
    void setFirm(const ledger::FirmSetup& firm) { firm_ = firm; }
    // A page's "...": the firm's own account chosen into the page's account paid from.
    void pickAccount(PaymentOutput page);
    // "Rozepsat": the chosen deduction columns per recipient and employee.
    void printBreakdown();
    PaymentEntries entries() const;
    PaymentOutput currentPage() const;
    // "Vytvořit" of a page.
    void create(PaymentOutput output);
    void toggleItem(int row);
    // Gathers the chosen items from the month's pay list; without any, says so.
    void gatherChosen();

    QListWidget* itemList() const { return items_list_; }
    QListWidget* paymentList() const { return payments_list_; }
    QListWidget* errorList() const { return errors_list_; }
    QLabel* totalLabel() const { return total_; }

private:
    void showGathering(const PaymentGathering& gathering);
    // The chosen items gathered for the output, or nothing when it cannot be made (said why).
    std::optional<QList<bank_files::PaymentOrderLine>> gatherFor(PaymentOutput output);
    void print(const QList<bank_files::PaymentOrderLine>& lines);
    // The gathered payments into the chosen book of received invoices.
    void enterIntoBook();
    // The savings bank's fees for spreading the collecting account's items, paid as the clerk
    // chooses: on the collecting payment, beside it, or not.
    QList<bank_files::PaymentOrderLine> withCollectingFees(const QList<bank_files::PaymentOrderLine>& lines);
    GatheringContext rangedContext() const;

    QString payroll_folder_;
    GatheringContext context_;
    std::vector<PaymentOrderItem> items_;
    QLabel* month_;
    QListWidget* items_list_;
    QListWidget* payments_list_;
    QListWidget* errors_list_;
    QLabel* total_;
    QLabel* status_;
    QPushButton* gather_;
    std::unique_ptr<PaymentOrderPages> pages_;
    QLineEdit *from_, *to_;
    QComboBox* sort_;
    QComboBox* split_;
    ledger::FirmSetup firm_;
    PaymentGathering last_;
    QString firm_name_;
    QString invoicing_folder_;
    OwnAccountsPicker* picker_ = nullptr;
};

// Registers the hub's "Pokračovat..." beside the bank orders.
void register_payment_orders();

} // namespace morvel::payroll
