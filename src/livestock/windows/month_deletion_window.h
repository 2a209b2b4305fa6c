#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace morvel::livestock {

// TSmazatZaznamyVMesici "Smazat záznamy v evidenci zvířat": deletes what movement entry wrote
// in the last month with data, after a backup of the firm, so the month can be entered again.
class MonthDeletionWindow : public QDialog {
    Q_OBJECT
public:
    MonthDeletionWindow(LivestockSession& session, QWidget* parent = nullptr);
    // Looks for the last month and shows the window; with nothing but opening balances it only says so.
    int openWindow();
    int month() const { return month_; }

private:
    void delete_records();

    LivestockSession& session_;
    int month_ = -1;
    QLabel* month_label_;
    QProgressBar* progress_;
    QPushButton* delete_;
};

} // namespace morvel::livestock
