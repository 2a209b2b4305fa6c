#pragma once
#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/payments/payment_collection.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel {
class StoppableProgress;
}

namespace morvel::invoicing {

struct InvoicingSession;
class ItemSelectionWindow;

// "Bankovní příkazy" (TForm23): which books take part, then collecting their unpaid rows for the
// item selection, cancelling the payments of one day, or the recapitulation of the payments.
class PaymentOrdersWindow : public QDialog {
    Q_OBJECT
public:
    PaymentOrdersWindow(InvoicingSession& session, QWidget* parent = nullptr);

    // Shows the record's book choice; the window works on `record` until it is closed.
    void prepare(BookOrderRecord& record);

    void collect();        // "Pokračuj..."
    void cancel_payments_of_day();  // "Zrušit platby"
    void recapitulate();   // "Rekapitulace dosud provedených plateb"
    ItemSelectionWindow* selection() const { return selection_; }

    void reject() override;

private:
    PaymentBooks chosen_books() const;
    BookProgress book_progress();
    // Runs over the books with the progress shown; a failure is shown and gives nothing.
    template <typename T> std::optional<T> run_over_books(const std::function<std::optional<T>(const BookProgress&)>& run);
    void follow_cancel_date();

    InvoicingSession& session_;
    BookOrderRecord* record_ = nullptr;
    std::array<QCheckBox*, 9> books_{};
    QLineEdit *edDatumUhrady_, *edZrusitDne_;
    QComboBox* cbFaktury_;
    QLabel *lbRok_, *lbCtu_;
    QPushButton *btPokracuj_, *btZrusit_, *btRekapitulace_;
    StoppableProgress* progress_;
    ItemSelectionWindow* selection_ = nullptr;
};

} // namespace morvel::invoicing
