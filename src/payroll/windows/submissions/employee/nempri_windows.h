#pragma once
#include "payroll/windows/submissions/employee/employee_submission_window.h"

namespace morvel::payroll {

// TForm182 "Příloha k žádosti o dávku nem. pojištění": the older attachment (NEMPRI20) with its
// note on the transition.
class Nempri20Window : public EmployeeSubmissionWindow {
    Q_OBJECT
public:
    explicit Nempri20Window(EmployeeSubmissionSource source, QWidget* parent = nullptr);

protected:
    FiledSubmission write(const SubmissionContext& context, int employee) override;
    QString doneText(const QString& folder) const override;
};

// TForm171 "NEMPRI25": the current attachment with the kind of benefit claimed.
class Nempri25Window : public EmployeeSubmissionWindow {
    Q_OBJECT
public:
    explicit Nempri25Window(EmployeeSubmissionSource source, QWidget* parent = nullptr);

protected:
    FiledSubmission write(const SubmissionContext& context, int employee) override;
    QString doneText(const QString& folder) const override;

private:
    ChoiceGroup* kind_;
};

} // namespace morvel::payroll
