#pragma once
#include "payroll/windows/submissions/employee/employee_submission_window.h"

class QSpinBox;

namespace morvel::payroll {

// TForm175 "ČSSZ.XML.DPP": the month's income record of agreements to complete a job, for the
// current employee or the marked ones.
class VpdppWindow : public EmployeeSubmissionWindow {
    Q_OBJECT
public:
    explicit VpdppWindow(EmployeeSubmissionSource source, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

protected:
    FiledSubmission write(const SubmissionContext& context, int employee) override;
    QString doneText(const QString& folder) const override;
    bool needsEmployee() const override;

private:
    ChoiceGroup* action_;
    QSpinBox* month_;
    ChoiceGroup* scope_;
};

} // namespace morvel::payroll
