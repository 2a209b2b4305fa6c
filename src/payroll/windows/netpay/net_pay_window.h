#pragma once
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace morvel {
class StoppableProgress;
}

namespace morvel::payroll {

// "Výpočet výplat" (TForm21): computes the chosen month's net pay of every employee into its pay
// list, shows the errors that stop it or the month's totals, and the negative pays of a run they
// stopped. A window shows one run; a new run needs the window opened again.
class NetPayWindow : public QDialog {
    Q_OBJECT
public:
    explicit NetPayWindow(QWidget* parent = nullptr);

    // Ready for a run of the session's processed month.
    void prepare(const PayrollSession& session);
    // "Zpracuj výplaty".
    void runComputation();
    const NetPayResult& lastResult() const { return result_; }

private:
    void showResult();
    void showNegativePays();

    const PayrollSession* session_ = nullptr;
    NetPayResult result_;
    QLabel* monthLabel_;
    QLabel* heading_;
    QLabel* workingDays_;
    QLabel* negativeAllowed_;
    QLabel* cannotContinue_;
    QPushButton* runButton_;
    QPushButton* negativeButton_;
    StoppableProgress* progress_;
    QListWidget* errors_;
    QGroupBox* results_;
    QLabel* totals_[5] = {};
};

} // namespace morvel::payroll
