#pragma once
#include "payroll/core/control/month_closings.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>

class QLabel;

namespace morvel::payroll {

// The guard before a work on `month` of the session (gross-wage entry, the net-pay computation):
// tells the user its warning or refusal and says whether the work may go on. The permission to
// enter closed months is read from the file at that moment.
bool month_work_allowed(MonthWork work, int month, const PayrollSession& session);

// "Uzávěrky" (TFStavProjektu): the dates on which the wages of each month of the year were posted,
// read afresh from rid_mzdy.idx every time the window opens. It only displays; "Zpět" (Esc) closes.
class MonthClosingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit MonthClosingsWindow(QWidget* parent = nullptr);

    // Reads the record of the session's payroll folder into the session and shows its marks;
    // throws FileError when the record is missing or damaged.
    void load(PayrollSession& session);

private:
    QLabel* year_ = nullptr;
    QLabel* marks_[12] = {};
};

} // namespace morvel::payroll
