#pragma once
#include "ledger/core/payments/invoice_payment.h"
#include "ledger/core/payments/open_invoices.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Faktury k úhradě" (TForm72): the open invoices of the journal, read afresh at every showing,
// narrowed by kind, amount, partner and number; "Uhradit" puts the chosen one into the entry.
class InvoicesToPayWindow : public QDialog {
    Q_OBJECT
public:
    InvoicesToPayWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Loads the list and shows the window modally; true when "Uhradit" filled `doc`.
    bool pay(EntryDocument& doc, CounterAccount& counter);

    // The list as filtered and sorted now.
    const std::vector<OpenInvoice>& shown() const { return shown_; }
    void load();
    void applyFilter();

private:
    void invoice_number_left();
    void uhradit();

    LedgerSession& session_;
    std::vector<OpenInvoice> all_, shown_;
    EntryDocument* doc_ = nullptr;
    CounterAccount* counter_ = nullptr;
    bool stopped_ = false, paid_ = false;
    QWidget* pnFiltr_;
    QLabel* lbNahravam_;
    QProgressBar* ProgressBar1_;
    QPushButton *btPrerusit_, *btUhradit_, *btZpet_;
    QRadioButton *rbPrijem_, *rbVydej_;
    QLineEdit *edCastka_, *edOdbDod_, *edCislo_;
    QComboBox* scTridit_;
    ListGrid* grid_;
};

} // namespace morvel::ledger
