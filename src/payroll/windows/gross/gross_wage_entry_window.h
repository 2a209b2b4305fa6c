#pragma once
#include "payroll/core/compensation/compensation.h"
#include "payroll/core/control/auxiliary_options_record.h"
#include "payroll/core/gross/common_entry.h"
#include "payroll/core/gross/gross_wage_changes.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/queries/employee_list.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace morvel {
class DateField;
class TkvEdit;
namespace store {
class Database;
}
} // namespace morvel

namespace morvel::payroll {

class BlockedValuesWindow;
class CompensationOverviewWindow;
class GrossWageBrowseWindow;
class GrossSummaryWindow;
class AllowedOutputsWindow;

// TForm17 "Hrubé mzdy": the month's gross wages entered employee by employee and column by
// column; the column decides the page (common entry, compensation, quarantine allowance).
class GrossWageEntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit GrossWageEntryWindow(QWidget* parent = nullptr);
    ~GrossWageEntryWindow() override;

    // Prepares the session's processed month (its table made when missing) and the options;
    // false with the message shown when there is no employee card.
    bool prepare(const PayrollSession& session);
    // After the window closed: the options are kept and a stale pay list deleted; the message
    // to show, empty when none.
    QString finish();
    const GrossWageChanges& changes() const { return changes_; }

    // For the keyboard and for tests.
    void selectEmployee(int number);
    void selectColumn(int column);
    void write(bool keep_fields);
    void writeCompensation();
    void clearEntry();
    QTableWidget* employeeGrid() const { return employeeGrid_; }
    QTableWidget* columnGrid() const { return columnGrid_; }
    QListWidget* faults() const { return faults_; }
    QLabel* totalLine() const { return total_; }
    QStackedWidget* pages() const { return pages_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTop(QWidget* area);
    QWidget* buildCommonPage();
    QWidget* buildCompensationPage();
    QWidget* buildQuarantinePage();
    void buildBottom(QWidget* area);
    void connectCommonFields();
    void connectCompensationFields();

    void filterEmployees();
    void showEmployees(qint64 keep);
    void employeeChanged();
    void columnChanged();
    void clearChangedMeanings(const MeaningChange& change);  // after a column change
    void showColumns(int keep_column);
    const EmployeeListRow* employee() const;
    const ColumnParameters* column() const;

    CommonEntry commonEntry() const;
    void runCommonCheck();
    void showCheckResult(const QStringList& faults);
    void proposeValue(int value);
    void valueLeft(int value);
    void afterWrite();
    void focusAfterWrite();
    void focusFirstField();
    void setFaultListShown(bool shown);
    void writeQuarantineAllowance();
    void checkQuarantineAllowance();

    void clearCompensationPage();
    void compensationLeft(QWidget* field);
    CompensationFigures shownFigures() const;
    void showFigures(const CompensationFigures& f);
    void recountFunds();

    void openBlocked();
    void openOverview();
    void openBrowse();
    void openSummary();
    void openOutputs();

    PayrollSession session_;
    std::unique_ptr<store::Database> db_;
    AuxiliaryOptionsRecord options_;
    GrossWageChanges changes_;
    QList<EmployeeListRow> employees_;
    QList<ColumnParameters> columns_;
    std::optional<ColumnParameters> entryColumn_;  // the column whose meaning the common fields hold
    CompensationKind kind_ = CompensationKind::Sickness;
    bool compensationChanged_ = false;

    QLineEdit* filter_;
    QComboBox* order_;
    QTableWidget* employeeGrid_;
    QTableWidget* columnGrid_;
    QStackedWidget* pages_;
    QListWidget* faults_;
    QLabel* faultsLabel_;
    QPushButton *write_, *writeKeep_;
    QComboBox* afterWrite_;
    QLabel* afterWriteLabel_;
    QLabel* month_;
    QLabel* total_;

    // Common page.
    TkvEdit *days_, *hours_, *date_, *centre_, *output_, *machine_, *text_;
    std::array<TkvEdit*, 4> values_{};
    std::array<QLabel*, 4> valueLabels_{};
    QWidget *daysPanel_, *hoursPanel_, *datePanel_, *centrePanel_, *outputPanel_, *machinePanel_;
    std::array<QWidget*, 4> valuePanels_{};
    QCheckBox *centreFromCard_, *centreKept_, *outputFromCard_, *outputKept_;

    // Compensation page.
    QLabel* compensationColumn_;
    TkvEdit* document_;
    DateField *from_, *to_;
    QWidget* figuresPanel_;
    std::array<QLabel*, 3> headings_{};
    TkvEdit *fundA_, *fundB_, *fundC_, *average_, *reduced_, *hourlyA_, *hourlyB_, *amountA_, *amountB_,
        *totalAmount_;
    TkvEdit *calendarDays_, *workingDays_;

    // Quarantine allowance page.
    TkvEdit* allowance_;

    BlockedValuesWindow* blocked_ = nullptr;
    CompensationOverviewWindow* overview_ = nullptr;
    GrossWageBrowseWindow* browse_ = nullptr;
    GrossSummaryWindow* summary_ = nullptr;
    AllowedOutputsWindow* outputs_ = nullptr;
};

} // namespace morvel::payroll
