#pragma once
#include "payroll/windows/submissions/employee/employee_submission_window.h"

namespace morvel {
class DateField;
}

namespace morvel::payroll {

// A submission of a chosen type ("Typ podání", the first one whenever shown) and a day ("Platnost
// ke dni", today when the window is made, kept afterwards).
class TypeAndDayWindow : public EmployeeSubmissionWindow {
    Q_OBJECT
public:
    TypeAndDayWindow(const QString& form_name, const QString& caption, const QStringList& types,
                     EmployeeSubmissionSource source, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    // The typed day; StatementError naming the field when it is empty.
    QDate chosenDay() const;

    ChoiceGroup* type_;
    DateField* day_;
};

// TForm185 "ONZ": the employer's notice of the employee's start, end or change of data; the day
// applies from the third type on.
class OnzWindow : public TypeAndDayWindow {
    Q_OBJECT
public:
    explicit OnzWindow(EmployeeSubmissionSource source, QWidget* parent = nullptr);

protected:
    FiledSubmission write(const SubmissionContext& context, int employee) override;
    QString doneText(const QString& folder) const override;
    void showEvent(QShowEvent* event) override;
};

// TForm186 "ELDP": the employee's pension insurance record of the payroll year.
class EldpWindow : public TypeAndDayWindow {
    Q_OBJECT
public:
    explicit EldpWindow(EmployeeSubmissionSource source, QWidget* parent = nullptr);

protected:
    FiledSubmission write(const SubmissionContext& context, int employee) override;
    QString doneText(const QString& folder) const override;
};

} // namespace morvel::payroll
