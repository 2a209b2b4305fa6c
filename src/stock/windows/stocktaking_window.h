#pragma once
#include "stock/core/prints/stocktaking_list.h"
#include "stock/core/stock_session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel::stock {

// TForm28 "Inventurní soupis": the stocktaking list of the cards with a quantity, by store and
// material group, with empty columns for the counted quantity and the difference.
class StocktakingWindow : public QDialog {
    Q_OBJECT
public:
    StocktakingWindow(StockSession& session, QWidget* parent = nullptr);

    void open_list();
    // "Náhled": false when refused.
    bool preview();
    StocktakingRequest request() const;

private:
    StockSession& session_;
    QLineEdit* store_ = nullptr;
    QLineEdit* groups_[10] = {};
    QRadioButton* byNumber_ = nullptr;
    QRadioButton* byName_ = nullptr;
    QLineEdit* place_ = nullptr;
    QPushButton* preview_ = nullptr;
};

} // namespace morvel::stock
