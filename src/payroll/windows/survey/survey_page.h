#pragma once
#include <QList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace morvel::payroll {

struct PayrollSession;
class SurveyTemplateWindow;

// The "ISPV" page of the employee list: "Jsem" (a branch keeps only its employees' own templates,
// the main workplace also the half-year, the firm and global templates and the file), the
// current employee's template and the note that he will be reported.
class SurveyPage : public QWidget {
    Q_OBJECT
public:
    struct Source {
        std::function<const PayrollSession&()> session;
        std::function<int()> employee;          // the list's current card, 0 when none
        std::function<QList<int>()> employees;  // the list's cards in its order and filter
    };
    SurveyPage(Source source, QWidget* parent = nullptr);

    // The half-year and "Jsem" from Ispv_sum.ini when the list is shown; stored when it closes.
    void load();
    void store() const;
    // The employee button's caption and the note follow the list's current card.
    void currentChanged();

    void editEmployeeTemplate();
    void editGlobalTemplate();
    void editFirmTemplate();
    // "Vytvoření XML souboru"; gives the path written, empty when it stopped.
    QString writeFile();

    SurveyTemplateWindow& employeeWindow();
    SurveyTemplateWindow& firmWindow();

private:
    void showPanel();
    QString halfText() const;
    bool editEmployee(int employee);
    SurveyTemplateWindow* makeWindow(bool firm);

    Source source_;
    QComboBox* workplace_;
    QComboBox* half_;
    QWidget* main_panel_;
    QPushButton* employee_button_;
    QLabel* note_;
    SurveyTemplateWindow* employee_window_ = nullptr;
    SurveyTemplateWindow* firm_window_ = nullptr;
};

} // namespace morvel::payroll
