#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace morvel::invoicing {

struct InvoicingSession;

// "Zrušení skladové fakturace" (TForm17): the month's movements billed under a range of invoice
// numbers become billable again.
class StockCancellationWindow : public QDialog {
    Q_OBJECT
public:
    StockCancellationWindow(InvoicingSession& session, QWidget* parent = nullptr);
    void run();

private:
    void updateButton();
    void cancelBilling();

    InvoicingSession& session_;
    QLineEdit* month_;
    QLineEdit* from_;
    QLineEdit* to_;
    QPushButton* cancel_;
};

} // namespace morvel::invoicing
