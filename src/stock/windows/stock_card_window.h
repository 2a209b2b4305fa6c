#pragma once
#include "stock/core/prints/stock_card_print.h"
#include "stock/core/stock_session.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace morvel::store {
class TableCursor;
class TableModel;
} // namespace morvel::store

namespace morvel::stock {

// TForm26 "Skladová karta": the movements of one card over a range of months, issues in red;
// "Náhled" prints them as the stock card with each month's opening and closing state.
class StockCardWindow : public QDialog {
    Q_OBJECT
public:
    StockCardWindow(StockSession& session, QWidget* parent = nullptr);
    ~StockCardWindow() override;

    void open_card(int store, int group, const QString& nomenclature, const QString& name);
    void list();
    void preview();
    CardMovementsRequest request() const;
    QTableView* grid() const { return grid_; }

private:
    StockSession& session_;
    int store_ = 0, group_ = 0;
    QString nomenclature_, name_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QComboBox* order_ = nullptr;
    QLabel* labels_[4] = {};
    QPushButton* preview_ = nullptr;
    QTableView* grid_ = nullptr;
    std::unique_ptr<store::TableCursor> cursor_;
    store::TableModel* model_ = nullptr;
};

} // namespace morvel::stock
