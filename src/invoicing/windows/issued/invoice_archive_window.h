#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;

namespace morvel::invoicing {

struct InvoicingSession;

// "Archiv faktur" (TFTestQRPreview): the printed invoices, opened as PDF or deleted.
class InvoiceArchiveWindow : public QDialog {
    Q_OBJECT
public:
    InvoiceArchiveWindow(InvoicingSession& session, QWidget* parent = nullptr);
    void refresh();

private:
    void preview();
    void remove();

    InvoicingSession& session_;
    QListWidget* files_ = nullptr;
    QPushButton *preview_ = nullptr, *delete_ = nullptr;
};

} // namespace morvel::invoicing
