#pragma once
#include "invoicing/core/issued/issued_invoice.h"
#include "invoicing/core/picker/price_list_picker.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// Whether the stock folder holds the price list and the movements.
bool picker_available(const InvoicingSession& session);

// The stock price-list picker (TForm13, "Ceník"): one card into the current invoice line with
// one of its price levels and the stock key its issue follows.
class PriceListPicker : public QDialog {
    Q_OBJECT
public:
    PriceListPicker(InvoicingSession& session, QWidget* parent = nullptr);

    // Shows the cards; true when the user filled `line`.
    bool pick(InvoiceLine& line, PriceMode mode);
    // A new invoice: the slip, cost centre, output and indications emptied unless kept.
    void clearForNextInvoice(bool keep);

    void refilter();
    QStringList check();
    void take(int level);

private:
    QWidget* buildFilter();
    QWidget* buildPrices();
    QWidget* buildStockFields();
    void showCard();
    const stock::StockCard* currentCard() const;
    PickerFields fields() const;

    InvoicingSession& session_;
    QList<stock::StockCard> cards_;
    InvoiceLine* line_ = nullptr;
    PriceMode mode_ = PriceMode::WithoutVat;
    QTableWidget* grid_ = nullptr;
    std::array<std::array<QLineEdit*, 4>, 3> prices_{};
    std::array<QPushButton*, 4> take_{};  // without price, A, B, C
    QLineEdit *movement_ = nullptr, *slip_ = nullptr, *centre_ = nullptr, *output_ = nullptr;
    std::array<QLineEdit*, 4> indications_{};
    QListWidget* errors_ = nullptr;
    QLineEdit *store_ = nullptr, *group_ = nullptr, *nomenclature_ = nullptr, *name_ = nullptr;
    QComboBox *shown_ = nullptr, *order_ = nullptr;
    QLabel *lastReceipt_ = nullptr, *lastIssue_ = nullptr;
};

} // namespace morvel::invoicing
