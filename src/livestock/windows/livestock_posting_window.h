#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace morvel::livestock {

// TForm30 "Zúčtování zvířat": the month's movements through the posting rules into the working
// papers, and after the user's Yes the differences against earlier postings into the ledger's
// journal, with the accounting document of the new batch. Kept, so the month and document stay.
class LivestockPostingWindow : public QDialog {
    Q_OBJECT
public:
    LivestockPostingWindow(LivestockSession& session, QWidget* parent = nullptr);
    // Settles where the journal lies first; a missing main computer's file keeps it closed.
    void openWindow();
    void run();

    QStringList errorLines() const;

private:
    void judgeMonth();
    void showErrors(const QStringList& lines);

    LivestockSession& session_;
    QLabel* place_;
    QLabel* status_;
    QLineEdit* month_;
    QLineEdit* document_;
    QRadioButton* depreciationSummed_;
    QRadioButton* gainsSummed_;
    QListWidget* errors_;
    QLabel* cannotContinue_;
    QPushButton* run_;
};

} // namespace morvel::livestock
