#pragma once
#include "invoicing/core/posting/posting_sheet.h"
#include "invoicing/core/posting/provisional_posting.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel {
class DateField;
class EntryGrid;
}

namespace morvel::invoicing {

struct InvoicingSession;

// The invoice posting dialog (TForm7): the double-entry lines of an issued invoice, checked
// against the ledger's code lists, saved into the provisional journal whole or not at all.
class PostingDialog : public QDialog {
    Q_OBJECT
public:
    PostingDialog(InvoicingSession& session, QWidget* parent = nullptr);

    // Fills the dialog for one invoice: its number on the customer and VAT lines, the accounts
    // of lines 1-6 and the document number from the control record, both dates the invoice's
    // date of taxable supply. The month stays as chosen last.
    void prepare(const QString& invoice_number, const InvoiceParty& party, bool advance_invoice);
    // Shows a sheet filled by the issued invoice (amounts, advances, revenue, VAT panel).
    void showFilledSheet(const PostingSheet& sheet);
    // Work written in the same transaction as the next save's rows, given the month chosen; used once.
    void setLinkedWork(std::function<LinkedWork(int month)> work) { linkedWork_ = std::move(work); }
    const PostingSheet& sheet() const { return sheet_; }
    // True when the last showing saved its rows.
    bool saved() const { return saved_; }
    // Runs the checks on what the dialog shows; the errors as listed.
    QStringList check();

private slots:
    void on_btUlozit_clicked();
    void on_btStorno_clicked();

private:
    QWidget* buildHeader();
    QWidget* buildVatPanel();
    QWidget* buildButtons();
    void readSheet();
    void showSheet();
    void applyBlocking();
    void onCellEntered(int line, int column);
    void printDocument(const QList<qint64>& ids);
    // False when the month already holds the document number for another document and the user
    // chose not to write a second one.
    bool repeatedDocumentAccepted();

    InvoicingSession& session_;
    PostingSheet sheet_;
    InvoiceParty party_;
    bool advance_ = false;
    std::function<LinkedWork(int month)> linkedWork_;
    bool saved_ = false;
    EntryGrid* grid_ = nullptr;
    QLabel* heading_ = nullptr;
    QLineEdit* document_ = nullptr;
    QComboBox* month_ = nullptr;
    QCheckBox* clearFromLine4_ = nullptr;
    QLabel* debitTotal_ = nullptr;
    QLabel* creditTotal_ = nullptr;
    QLabel* accountName_ = nullptr;
    QListWidget* errors_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* unitsViewer_ = nullptr;
    QLineEdit* vatDocument_ = nullptr;
    std::array<std::array<QLineEdit*, 3>, 3> vat_{};
    DateField* taxableSupply_ = nullptr;
    DateField* received_ = nullptr;
    QComboBox* section_ = nullptr;
    QComboBox* subject_ = nullptr;
    QComboBox* regime_ = nullptr;
    QCheckBox* ratio_ = nullptr;
    QCheckBox* section44_ = nullptr;
};

} // namespace morvel::invoicing
