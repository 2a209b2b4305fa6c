#pragma once
#include "payroll/core/control/auxiliary_options_record.h"
#include "payroll/core/outputs/cash_breakdown.h"
#include "payroll/core/outputs/output_filter.h"
#include "payroll/core/outputs/pay_slips.h"

#include <QDialog>
#include <QHash>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QWidget;

namespace morvel {
class TaskWindows;
}

namespace morvel::payroll {

struct PayrollSession;
class MonthlyOutputsWindow;

// What a button of the hub does. The hub's own prints are registered by the hub; the windows of
// payments, remittances and submissions register theirs under the button's object name.
using HubOutput = std::function<void(MonthlyOutputsWindow& hub)>;
void register_hub_output(const QString& button, HubOutput output);

// "Základní měsíční chody" (TForm22): the outputs of one payroll month, chosen in a list of
// sixteen, with the employee filter and sort they share and the options of each output's page.
class MonthlyOutputsWindow : public QDialog {
    Q_OBJECT
public:
    explicit MonthlyOutputsWindow(QWidget* parent = nullptr);

    // Reads the session afresh (month, aspect names, year) and takes the kept page options.
    void prepare(PayrollSession& session, TaskWindows& windows, const AuxiliaryOptionsRecord& options);
    // The page options kept in rid_pom.idx, as the user left them.
    AuxiliaryOptionsRecord keptOptions(AuxiliaryOptionsRecord record) const;

    PayrollSession& session() const { return *session_; }
    TaskWindows& windows() const { return *windows_; }
    int month() const;
    // The filter panel's range, aspects and sort; a field that is no whole number is refused with
    // its message and the focus goes there (nothing is returned then).
    std::optional<OutputFilter> filter();
    // The month check: both month tables exist, else the message and the focus on the month.
    bool monthTablesFound();
    void showWait(bool shown);
    void focusMonth();

    PayeeChoice payListChoice() const;
    PayeeChoice paySlipChoice() const;
    // "Všichni pracovníci z VL" rather than "Jen kdo má daňové hodnoty".
    bool taxProtocolForEveryone() const;
    // A check box of an output's page by its name; false for a name the hub does not have.
    bool optionChecked(const char* check_box) const;
    CashRules cashRules() const;
    QLineEdit* edit(const QString& name) const;

    std::function<void()> openPicker;  // the employee list of the main window

    // Runs the output of a button, as its click does.
    void runOutput(const QString& button);

private:
    void buildFilterPanel(QWidget* panel);
    void buildPages();
    QWidget* page(int number);
    QPushButton* outputButton(QWidget* page, const char* name, const QString& caption);
    void choosePage(int number);
    void showMonthState();
    void clearFilter();

    PayrollSession* session_ = nullptr;
    TaskWindows* windows_ = nullptr;
    QTreeWidget* tree_;
    QStackedWidget* pages_;
    QWidget* filterPanel_;
    QSpinBox* month_;
    QLabel* monthState_;
    QLabel* wait_;
    std::array<QLabel*, 10> aspectNames_{};
    QRadioButton* byNumber_;
    QRadioButton* alphabetical_;
    std::array<QRadioButton*, 2> taxChoice_{};
    std::array<QRadioButton*, 4> payListChoice_{};
    std::array<QRadioButton*, 4> slipChoice_{};
    QCheckBox* no2000_;
};

} // namespace morvel::payroll
