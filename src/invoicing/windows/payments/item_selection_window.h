#pragma once
#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/payments/payment_collection.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace morvel::invoicing {

struct InvoicingSession;
class BankChoiceWindow;
class BulkMarkingDialog;

// "Bankovní příkazy - výběr položek" (TForm24): which collected rows this order pays and how
// much; "Pokračuj..." hands the merged lines to the bank choice and, once an order was printed or
// a file written, writes the payments into the books.
class ItemSelectionWindow : public QDialog {
    Q_OBJECT
public:
    ItemSelectionWindow(InvoicingSession& session, QWidget* parent = nullptr);

    void prepare(Collection collection, int repeated_date, BookOrderRecord& record);

    void select_current();    // ">"
    void deselect_current();  // "<"
    void select_all();        // ">>>"
    void deselect_all();      // "<<<"
    void go_on();             // "Pokračuj..."
    void mark_in_bulk();      // "Hromadný výběr..."

    QTableWidget* grid() const { return grid_; }
    QListWidget* chosen() const { return chosen_; }
    const QList<PaymentItem>& items() const { return items_; }
    BankChoiceWindow* bank_choice() const { return bank_choice_; }

    // Esc: a choice not yet paid is lost only when the user says so.
    void reject() override;

private:
    void sort_items();
    void fill_grid();
    void show_row(int row);
    void recount();

    InvoicingSession& session_;
    BookOrderRecord* record_ = nullptr;
    QList<PaymentItem> items_;
    int repeated_date_ = no_repeated_date;
    QTableWidget* grid_;
    QLabel *lbPosledni_, *lbPolozek_, *lbSuma_;
    QComboBox* cbTrideni_;
    QLineEdit* edUhradit_;
    QListWidget* chosen_;
    BankChoiceWindow* bank_choice_ = nullptr;
    BulkMarkingDialog* marking_ = nullptr;
};

} // namespace morvel::invoicing
