#pragma once
#include "payroll/core/item_statistics/statistics_selection.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvel {
class TaskWindows;
}
namespace morvel::ledger {
struct FirmSetup;
}
namespace morvel::report {
class DataSources;
struct Report;
}

namespace morvel::payroll {

struct PayrollSession;
class ItemStatisticsWindow;

// What a report button of the window does. Each report registers itself under its button's object
// name.
using StatisticsReport = std::function<void(ItemStatisticsWindow& window)>;
void register_statistics_report(const QString& button, StatisticsReport report);

// "Položková statistika" (TForm31): reports over the pay lists of chosen months. One selection
// (months, employee range, optional aspects, sort) serves every report; the tree chooses the
// report's page with its options and button.
class ItemStatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ItemStatisticsWindow(QWidget* parent = nullptr);

    // Reads the session afresh (aspect names, year); the edits keep their texts between showings.
    void prepare(PayrollSession& session, TaskWindows& windows);

    PayrollSession& session() const { return *session_; }
    TaskWindows& windows() const { return *windows_; }

    // The selection as typed now; a field that cannot be taken is refused with its message and
    // the focus goes there (nothing is returned then).
    std::optional<StatisticsSelection> selection();
    // False, after "V datovém adresáři nejsou žádné výplatní listiny.", when no month has a pay list.
    bool payListsFound();
    // Asks whether to go on without the selection's missing months; true when none is missing.
    bool missingMonthsAccepted(const StatisticsSelection& selection);
    // The selection after both checks every query report runs first.
    std::optional<StatisticsSelection> checkedSelection();

    QLineEdit* edit(const QString& name) const;
    bool isChecked(const QString& radio) const;
    ledger::FirmSetup firm() const;
    // The report in the shared preview over this window; saving a PDF needs no printer.
    void preview(const report::Report& report, const report::DataSources& sources, const QString& form);

    std::function<void()> openPicker;  // the employee overview of the main window

    // Runs the report of a button, as its click does.
    void runReport(const QString& button);

private:
    void buildTree();
    void buildFilter(QWidget* panel);
    void buildPages();
    QWidget* page(int index) const;
    void reportButton(QWidget* page, const char* name, const QString& caption);
    void clearSelection();

    PayrollSession* session_ = nullptr;
    TaskWindows* windows_ = nullptr;
    QTreeWidget* tree_;
    QStackedWidget* pages_;
    std::array<QLabel*, 10> aspectNames_{};
    QRadioButton* byNumber_;
    QRadioButton* alphabetical_;
};

} // namespace morvel::payroll
