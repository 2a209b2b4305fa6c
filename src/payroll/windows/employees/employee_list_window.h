#pragma once
#include "payroll/core/employees/children.h"
#include "payroll/core/employees/employee_list.h"
#include "payroll/core/fixed/fixed_items.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace morvel {
class OutputGroupWindow;
}

namespace morvel::payroll {

class ChildWindow;
class EmployeeCardWindow;
class FixedItemDialog;
class HolidayRecomputationWindow;
class EmployeeSubmissionPage;
class SurveyPage;

// TForm6 "Pracovníci": the employee cards with a filter, the current card's fixed items, children
// and details; adds, edits and deletes cards through the card window.
class EmployeeListWindow : public QDialog {
    Q_OBJECT
public:
    explicit EmployeeListWindow(QWidget* parent = nullptr);

    // Default filter, sorted by number, the first card current.
    void load(const PayrollSession& session);

    void filter();
    void defaultFilter();
    void addEmployee();
    void editEmployee();
    void deleteEmployee();
    void toggleMark();
    void addChild();
    void editChild();
    void deleteChild();
    void addFixedItem();
    void editFixedItem();
    void deleteFixedItem();
    void showFreeNumbers();
    // "Přepočet nároku na dovolenou": offered once a year, in the calendar year being processed.
    void recomputeHolidays();
    QPushButton* holidayButton() const { return holiday_; }
    HolidayRecomputationWindow& holidayWindow();
    // "Výstupy": the employee documents of the group "pracovnici_tisky" for the current card.
    void showDocuments();
    OutputGroupWindow& documentsWindow();
    // The "ISPV" page: the salary-survey templates and file.
    SurveyPage* surveyPage() const { return survey_; }
    // The "e-Podání" page: the current card's log of e-submissions and the group window of them.
    EmployeeSubmissionPage* submissionsPage() const { return submissions_page_; }
    // The card numbers of the list in its order; the marked ones alone.
    QList<int> listedNumbers() const;
    QList<int> markedNumbers() const;
    // The calendar year the offer is judged by (today's, unless set).
    void setCalendarYear(int year) { calendar_year_ = year; }

    EmployeeCardWindow& cardWindow();
    ChildWindow& childWindow();
    FixedItemDialog& fixedItemDialog();
    QTableWidget* fixedGrid() const { return fixed_grid_; }
    QTableWidget* grid() const { return grid_; }
    QTableWidget* childrenGrid() const { return children_grid_; }
    QTabWidget* lowerPages() const { return lower_; }
    const QList<EmployeeRow>& rows() const { return rows_; }
    const EmployeeRow* current() const;
    void setCurrentRow(int row);
    QString infoText(int page) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildFilter();
    QWidget* buildLowerPages();
    QWidget* buildFixedItemsPage();
    EmployeeFilter enteredFilter() const;
    void showRows(qint64 current_id);
    void currentChanged();
    void showLowerPages();
    void showChildren();
    void showFixedItems(qint64 current_id = 0);
    void editFixed(FixedItem item);
    void showInfo();
    void showHolidayOffer();

    PayrollSession session_;
    OutputGroupWindow* documents_ = nullptr;
    QList<EmployeeRow> rows_;
    QList<Child> children_;
    QList<FixedItem> fixed_;
    QTableWidget* grid_ = nullptr;
    QTableWidget* children_grid_ = nullptr;
    QTableWidget* fixed_grid_ = nullptr;
    QList<QWidget*> need_fixed_;
    QLabel* children_sum_ = nullptr;
    QTabWidget* lower_ = nullptr;
    QTabWidget* info_ = nullptr;
    std::array<QPlainTextEdit*, 6> info_pages_{};
    QLineEdit *number_, *name_, *keys_;
    QComboBox* order_;
    QCheckBox *children_box_, *settlement_, *active_, *no_calendar_, *submissions_, *discount_, *dpp_, *dpc_, *marked_,
        *relief_;
    QSpinBox* relief_month_;
    std::array<QComboBox*, 2> aspects_{};
    std::array<QLineEdit*, 2> aspect_values_{};
    QList<QWidget*> need_rows_;
    EmployeeCardWindow* card_window_ = nullptr;
    ChildWindow* child_window_ = nullptr;
    FixedItemDialog* fixed_dialog_ = nullptr;
    HolidayRecomputationWindow* holiday_window_ = nullptr;
    QPushButton* holiday_ = nullptr;
    SurveyPage* survey_ = nullptr;
    EmployeeSubmissionPage* submissions_page_ = nullptr;
    int calendar_year_ = 0;
};

} // namespace morvel::payroll
