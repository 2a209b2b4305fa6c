#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace morvel::payroll {

struct PayrollSession;

// TForm191 "Jednorázový přepočet dovolené": carries the holiday entitlement of the cards over
// from last year's cards once a year; closes with OK when done.
class HolidayRecomputationWindow : public QDialog {
    Q_OBJECT
public:
    explicit HolidayRecomputationWindow(QWidget* parent = nullptr);
    // Shows the window for the session's year and waits.
    int open(const PayrollSession& session);
    void run();
    QLabel* progress() const { return progress_; }
    // Esc while the cards are being changed does not close the window.
    void reject() override;

private:
    QString payrollFolder_, previousFolder_;
    int year_ = 0;
    bool running_ = false;
    QLabel* progress_;
    QPushButton *start_, *back_;
};

} // namespace morvel::payroll
