#pragma once
#include "stock/core/prints/movements_print.h"
#include "stock/core/stock_session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel {
class StoppableProgress;
}

namespace morvel::stock {

// TForm18 "Tisk pohybů": the movements itemised, summarised, per stock account or as bulk issue
// notes, selected by sixteen ranges. Keeps its fields between uses.
class MovementsPrintWindow : public QDialog {
    Q_OBJECT
public:
    enum class Form { Itemised, Summary, Accounting, BulkIssue };

    MovementsPrintWindow(StockSession& session, QWidget* parent = nullptr);

    void open_print();
    bool run(Form form);
    MovementsRequest request() const;
    QPushButton* button(Form form) const { return buttons_[int(form)]; }

private:
    void set_running(bool running);

    StockSession& session_;
    QLineEdit* from_[movement_rows] = {};
    QLineEdit* to_[movement_rows] = {};
    QLabel* indicationLabels_[4] = {};
    QRadioButton* ownNames_ = nullptr;
    QRadioButton* typedPart_ = nullptr;
    QLineEdit* sort_[3] = {};
    QLineEdit* sums_[3] = {};
    QLineEdit* title_ = nullptr;
    QPushButton* buttons_[4] = {};
    QPushButton* defaults_ = nullptr;
    StoppableProgress* progress_ = nullptr;
};

} // namespace morvel::stock
