#pragma once
#include "invoicing/core/control/stock_invoicing_record.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel {
class DateField;
class PrintPreviewWindow;
class StoppableProgress;
}

namespace morvel::invoicing {

struct InvoicingSession;
struct StockInvoice;
struct InvoiceNumberReservation;

// "Skladová fakturace" (TForm15): bills the month's stock issues, one invoice per customer,
// previews them, and on confirmation posts them and writes their numbers into the movements.
// The settings come from the control record at every opening and go back when it closes.
class StockBillingWindow : public QDialog {
    Q_OBJECT
public:
    StockBillingWindow(InvoicingSession& session, QWidget* parent = nullptr);

    // Shows the window modally over the session's record, which gets the fields back afterwards.
    void run();
    void showRecord(const StockInvoicingRecord& record);
    StockInvoicingRecord record() const;

    // Tests and the window catalogue take over the preview here instead of waiting for the user.
    std::function<void(PrintPreviewWindow&)> previewRunner;

private:
    void buildSectionA(QGroupBox* box);
    void buildSectionB(QGroupBox* box);
    void buildSectionC(QGroupBox* box);
    void buildSectionD(QGroupBox* box);
    void buildSectionE(QGroupBox* box);
    void buildSectionF(QGroupBox* box);
    void updateStartButton();
    void updateMarkers();
    void updatePostingSection();
    void setDueDate();
    void pickBankAccount();
    void process();
    void finishProcess();
    // False when a document number of the run is one the month holds for another document and
    // the user chose not to write it again.
    bool repeatedDocumentsAccepted(int invoices);
    bool checked();
    bool previewConfirmed(const QList<StockInvoice>& invoices);
    void writeRun(const QList<StockInvoice>& invoices, const InvoiceNumberReservation& reserved);
    void printDocument(const QList<qint64>& ids);

    InvoicingSession& session_;
    QLineEdit* month_;
    std::array<QLineEdit*, 10> customers_;
    QLineEdit* firstNumber_;
    DateField* taxable_;
    DateField* issued_;
    DateField* due_;
    QLineEdit* account_;
    QLineEdit* bankCode_;
    QPushButton* bankPick_;
    QLineEdit* bankName_;
    QLineEdit* country_;
    QLineEdit* dueDays_;
    QLineEdit* constant_;
    std::array<QLineEdit*, 5> texts_;
    QLineEdit* drive_;
    QComboBox* structure_;
    QComboBox* rounding_;
    QCheckBox* archive_;
    QCheckBox* post_;
    QGroupBox* postingBox_;
    QLineEdit* firstDocument_;
    QComboBox* vatDocument_;
    std::array<QLineEdit*, 3> groupFrom_;
    std::array<QLineEdit*, 3> groupTo_;
    std::array<QLineEdit*, 6> accounts_;
    std::array<QLabel*, 6> markers_;
    QPushButton* start_;
    StoppableProgress* progress_;
    StockInvoicingRecord shown_;  // what the fields do not show goes back as it came
};

} // namespace morvel::invoicing
