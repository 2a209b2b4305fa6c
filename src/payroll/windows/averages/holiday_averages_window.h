#pragma once
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace morvel::payroll {

class ColumnMarkList;
class EmployeeFilterPanel;
struct PayrollSession;

// TForm55 "Průměry na náhrady": the averages holiday and other compensations are paid from, over a
// range of months of this year's pay lists, printed and, when asked, written into a quarter of the
// cards.
class HolidayAveragesWindow : public QDialog {
    Q_OBJECT
public:
    explicit HolidayAveragesWindow(QWidget* parent = nullptr);
    int open(const PayrollSession& session);
    void run();
    std::function<void()>& openPicker();

private:
    void chooseQuarter(int quarter);
    void showWritePage();
    bool entryChecked();

    const PayrollSession* session_ = nullptr;
    QTabWidget* pages_;
    QSpinBox *from_, *to_;
    QComboBox* quarter_;
    EmployeeFilterPanel* filter_;
    ColumnMarkList* columns_;
    QPlainTextEdit* memo_;
    QLineEdit *fund_, *hours_;
    QRadioButton *fromDays_, *fromHours_, *byNumber_, *byName_;
    QCheckBox* write_;
    QPushButton* recompute_;
    QProgressBar* progress_;
};

} // namespace morvel::payroll
