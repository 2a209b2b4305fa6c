#pragma once
#include "stock/core/documents/stock_documents.h"
#include "stock/core/stock_session.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvel {
class DateField;
}

namespace morvel::stock {

// TForm164 "Tisk skladových dokladů": the stock documents of the year, filtered; the chosen one
// printed through its template (receipt, issue, delivery note, sales note, transfer note) or the
// list of all; a sale shows its VAT recapitulation, and the partner address is corrected on the
// whole document. F12 switches the template design mode in developer mode.
class StockDocumentsWindow : public QDialog {
    Q_OBJECT
public:
    StockDocumentsWindow(StockSession& session, QWidget* parent = nullptr);

    void open_documents();
    void rebuild();
    void select(int row);
    void print(const QString& action);
    void correct_address();
    bool design_mode() const { return design_; }
    void toggle_design_mode();
    QTableWidget* list() const { return list_; }
    QTableWidget* movements() const { return movements_; }
    QTableWidget* vat() const { return vat_; }
    QPushButton* action_button(const QString& action) const;
    const VatRecapitulation& recapitulation() const { return recap_; }
    std::optional<DocumentKey> selected() const;

protected:
    void done(int result) override;

private:
    DocumentFilter filter() const;
    void clear_filter();

    StockSession& session_;
    QList<DocumentListRow> rows_;
    VatRecapitulation recap_;
    bool design_ = false;
    QLineEdit* number_ = nullptr;
    QLineEdit* period_ = nullptr;
    QLineEdit* nomenclature_ = nullptr;
    QLineEdit* partner_ = nullptr;
    QLineEdit* itemName_ = nullptr;
    QLineEdit* code_ = nullptr;
    DateField* day_ = nullptr;
    QCheckBox* dayTicked_ = nullptr;
    QCheckBox* kinds_[4] = {};
    QTableWidget* list_ = nullptr;
    QLabel* addressCaption_ = nullptr;
    QPushButton* address_ = nullptr;
    QLineEdit* issuedBy_ = nullptr;
    QList<QPushButton*> printButtons_;
    QGroupBox* vatBox_ = nullptr;
    QTableWidget* vat_ = nullptr;
    QTableWidget* movements_ = nullptr;
    QLabel* designMark_ = nullptr;
};

} // namespace morvel::stock
