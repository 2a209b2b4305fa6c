#pragma once
#include "stock/core/stock_session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace morvel::stock {

// TForm37 "Dohrání souborů": exports the price list and the movements into a folder, or merges
// another computer's export into this stock.
class StockExchangeWindow : public QDialog {
    Q_OBJECT
public:
    StockExchangeWindow(StockSession& session, QWidget* parent = nullptr);

    void open_exchange();
    void exportFiles();
    void mergeFiles();
    QLineEdit* folder() const { return folder_; }
    QLabel* status() const { return status_; }

protected:
    void done(int result) override;

private:
    void enableActions();

    StockSession& session_;
    QLineEdit* folder_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* merge_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace morvel::stock
