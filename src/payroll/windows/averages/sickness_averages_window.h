#pragma once
#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QSpinBox;

namespace morvel::payroll {

class ColumnMarkList;
class EmployeeFilterPanel;
struct PayrollSession;

// TForm109: the daily averages sickness compensation is paid from, over the twelve months before
// the chosen one (last year's read from last year's folder), printed and, when asked, written into
// the chosen month's field of the cards.
class SicknessAveragesWindow : public QDialog {
    Q_OBJECT
public:
    explicit SicknessAveragesWindow(QWidget* parent = nullptr);
    int open(const PayrollSession& session);
    void run(bool breakdown);
    std::function<void()>& openPicker();

private:
    void showPeriod();

    const PayrollSession* session_ = nullptr;
    QLabel* heading_;
    QSpinBox* month_;
    QGroupBox *lastYearGroup_, *thisYearGroup_;
    ColumnMarkList *lastYear_, *thisYear_;
    QLabel *lastYearMonths_, *thisYearMonths_;
    EmployeeFilterPanel* filter_;
    QRadioButton* byName_;
    QCheckBox* write_;
    QProgressBar* progress_;
};

} // namespace morvel::payroll
