#pragma once
#include "stock/core/stock_session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace morvel {
class StoppableProgress;
}

namespace morvel::stock {

// TForm12 "Zúčtování zásob": posts a month's movements into the ledger's journal by the posting
// rules, only the differences against earlier runs, and previews the rows written.
class StockPostingWindow : public QDialog {
    Q_OBJECT
public:
    StockPostingWindow(StockSession& session, QWidget* parent = nullptr);

    void open_for_month();
    // The run behind "Start"; returns the rows written (empty when refused or nothing changed).
    QList<qint64> run();
    QLineEdit* month() const { return month_; }
    QLineEdit* document() const { return document_; }
    QRadioButton* common() const { return common_; }
    QListWidget* messages() const { return messages_; }
    QPushButton* start() const { return start_; }
    // Whether run() opens the posting document afterwards (off in tests).
    bool previewAfterRun = true;

private:
    void checkEntry();

    StockSession& session_;
    QLineEdit* month_ = nullptr;
    QLineEdit* document_ = nullptr;
    QRadioButton* common_ = nullptr;
    QRadioButton* own_ = nullptr;
    QPushButton* start_ = nullptr;
    QListWidget* messages_ = nullptr;
    QLabel* assets_ = nullptr;
    QLabel* costs_ = nullptr;
    QLabel* where_ = nullptr;
    QLabel* reading_ = nullptr;
    StoppableProgress* progress_ = nullptr;
};

} // namespace morvel::stock
