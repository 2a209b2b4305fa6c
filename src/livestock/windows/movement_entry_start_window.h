#pragma once
#include "livestock/core/livestock_session.h"
#include "livestock/core/values/stock_list.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::livestock {

class MovementEntryWindow;

// TForm13 "Zadávání pohybů": the month the movements are entered in, judged against the last
// month that holds data, and the categories tracked and not tracked in the central register.
// "Pokračuj..." builds the stock of every category and stable at that month and the numbers of
// the animals held, and opens the entry window on them.
class MovementEntryStartWindow : public QDialog {
    Q_OBJECT
public:
    MovementEntryStartWindow(LivestockSession& session, QWidget* parent = nullptr);
    // Looks for the last month afresh and shows the window.
    int openWindow();

    int last_month() const { return last_month_; }
    int entry_month() const { return entry_month_; }
    const StockList& stock() const { return stock_; }
    const QStringList& herd_numbers() const { return herd_numbers_; }

private:
    void judge_month();
    void proceed();

    LivestockSession& session_;
    int last_month_ = -1;
    int entry_month_ = 0;
    StockList stock_;
    QStringList herd_numbers_;
    QLineEdit* month_;
    QLabel* status_;
    QLabel* last_;
    QLabel* mixed_;
    QListWidget* tracked_;
    QListWidget* untracked_;
    QPushButton* proceed_;
    MovementEntryWindow* entry_ = nullptr;  // kept: it remembers the last date and document
};

} // namespace morvel::livestock
