#pragma once
#include "stock/core/stock_session.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace morvel::stock {

// TForm25 "Roční převod": carries the price list, the code tables and the control record into
// the next year's firm folder.
class StockYearEndWindow : public QDialog {
    Q_OBJECT
public:
    StockYearEndWindow(StockSession& session, QWidget* parent = nullptr);

    void open_transfer();
    void run();
    QListWidget* progressList() const { return list_; }
    QRadioButton* onlyNonZero() const { return nonZero_; }

private:
    StockSession& session_;
    QLineEdit* folder_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* nonZero_ = nullptr;
    QListWidget* list_ = nullptr;
};

} // namespace morvel::stock
