#pragma once
#include "stock/core/prints/price_list_print.h"
#include "stock/core/stock_session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel {
class DateField;
class StoppableProgress;
} // namespace morvel

namespace morvel::stock {

// TForm14 "Tisk ceníku": the price list itemised, summarised or as the accounting state, for the
// cards as they stand or reconstructed to a month end or a day. Keeps its fields between uses.
class PriceListPrintWindow : public QDialog {
    Q_OBJECT
public:
    enum class Form { Itemised, Summary, Accounting };

    PriceListPrintWindow(StockSession& session, QWidget* parent = nullptr);

    void open_print();
    // One run as its button starts it; false when refused or stopped.
    bool run(Form form, bool reconstructed);
    PriceListRequest request() const;
    QPushButton* button(Form form, bool reconstructed) const;

private:
    void offer_reconstruction();
    void set_running(bool running);
    void clear_selection();

    StockSession& session_;
    QLineEdit* fields_[12] = {};  // the from and to bounds of rows 1, 2, 5, 6 and 7, then 3 and 4
    QRadioButton* zero_[3] = {};
    QLineEdit* sort_[3] = {};
    QLineEdit* sums_[3] = {};
    QLineEdit* month_ = nullptr;
    DateField* day_ = nullptr;
    QLineEdit* title_ = nullptr;
    QPushButton* buttons_[6] = {};  // current itemised, summary, accounting; then reconstructed
    QPushButton* defaults_ = nullptr;
    StoppableProgress* progress_ = nullptr;
};

} // namespace morvel::stock
