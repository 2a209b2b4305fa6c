#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace morvel {
class StoppableProgress;
}

namespace morvel::invoicing {

struct InvoicingSession;

// "Kontrola došlých faktur na účetnictví" (TForm33): one month of books 1-9 against the journal
// on the suppliers account, invoice by invoice, on the pages paired, unpaired and not evaluated.
class AccountingCheckWindow : public QDialog {
    Q_OBJECT
public:
    AccountingCheckWindow(InvoicingSession& session, QWidget* parent = nullptr);

    void prepare();  // the result pages hidden, focus on the month
    void run_check();
    QTabWidget* pages() const { return pages_; }
    QListWidget* list(int page) const;

protected:
    void reject() override;

private:
    InvoicingSession& session_;
    QLineEdit* edMesic_;
    QRadioButton *rbCislo_, *rbPoradi_;
    QPushButton* btZkontroluj_;
    StoppableProgress* progress_;
    QTabWidget* pages_;
};

} // namespace morvel::invoicing
