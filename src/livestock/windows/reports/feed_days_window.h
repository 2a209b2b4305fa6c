#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace morvel::livestock {

// TForm37 "Krmné dny": the feed days of a month, of each month of the year, and the daily stock.
class FeedDaysWindow : public QDialog {
    Q_OBJECT
public:
    FeedDaysWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void printSummary();
    void printYearly();
    void printDaily();

private:
    void judgeMonth();

    LivestockSession& session_;
    QLineEdit* month_;
    QPushButton* summary_;
    QPushButton* yearly_;
    QPushButton* daily_;
};

} // namespace morvel::livestock
