#pragma once
#include "stock/core/stock_session.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace morvel::store {
class TableCursor;
class TableModel;
} // namespace morvel::store

namespace morvel::stock {

// TForm9 "Ceník a skladové karty": the stock cards, read only, with filters and six orders;
// prints them through the template "za_cenik" and exports them as Cenik.csv. "Skladová karta"
// shows the chosen card's movements.
class PriceListWindow : public QDialog {
    Q_OBJECT
public:
    PriceListWindow(StockSession& session, QWidget* parent = nullptr);
    ~PriceListWindow() override;

    void open_list();
    // Lists the cards by the filters; the current card stays current while it is listed.
    void list();
    void open_card();
    void print();
    QString export_csv(bool ask_for_file = true);
    QTableView* grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StockSession& session_;
    QLineEdit* store_ = nullptr;
    QLineEdit* group_ = nullptr;
    QLineEdit* nomenclature_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* order_ = nullptr;
    QComboBox* shown_ = nullptr;
    QPushButton* card_ = nullptr;
    QTableView* grid_ = nullptr;
    std::unique_ptr<store::TableCursor> cursor_;
    store::TableModel* model_ = nullptr;
};

} // namespace morvel::stock
