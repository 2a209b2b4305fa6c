#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel {
class SecretStore;
}

namespace morvel::invoicing {

struct InvoicingSession;

// "Roční převod" (TForm19): carries the books' unpaid invoices and the missing control records
// and code tables into the next year's firm folder, each step of the run in "Provedené kroky".
class CarryOverWindow : public QDialog {
    Q_OBJECT
public:
    CarryOverWindow(InvoicingSession& session, QWidget* parent = nullptr);

    void prepare();  // the next year's folder of the current firm
    void carry_over();

private:
    InvoicingSession& session_;
    QLineEdit* edSlozka_;
    QListWidget* steps_;
    QPushButton* run_;
};

} // namespace morvel::invoicing
