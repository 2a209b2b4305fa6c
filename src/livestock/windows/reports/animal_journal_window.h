#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace morvel::livestock {

// TForm20 "Deník zvířat": the animal journal of a month and the stock at its first or last day.
class AnimalJournalWindow : public QDialog {
    Q_OBJECT
public:
    AnimalJournalWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void printJournal();
    // The stock at the 1st of the month, or at its last day.
    void printStock(bool first_day);

private:
    void judgeMonth();

    LivestockSession& session_;
    QLineEdit* month_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* stable_;
    QComboBox* gains_;
    QComboBox* corrections_;
    QComboBox* stables_;
    QPushButton* journal_;
    QPushButton* first_day_;
    QPushButton* last_day_;
};

} // namespace morvel::livestock
