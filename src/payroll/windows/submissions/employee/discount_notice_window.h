#pragma once
#include "payroll/core/submissions/employee/ozuspoj_file.h"
#include "payroll/windows/submissions/employee/employee_submission_window.h"

namespace morvel {
class DateField;
class TkvEdit;
}

namespace morvel::payroll {

// TForm139: the notice of intent to claim the discount on premium for the employee, with the
// office, symbol and contact person it remembers in the settings.
class DiscountNoticeWindow : public EmployeeSubmissionWindow {
    Q_OBJECT
public:
    explicit DiscountNoticeWindow(EmployeeSubmissionSource source, QWidget* parent = nullptr);
    DiscountNoticeContact entered() const;

protected:
    FiledSubmission write(const SubmissionContext& context, int employee) override;
    QString doneText(const QString& folder) const override;
    void showEvent(QShowEvent* event) override;
    // The typed contact is kept when the window goes, so Esc loses nothing.
    void hideEvent(QHideEvent* event) override;

private:
    DiscountNoticeContact shown_;
    QString payroll_folder_;  // of the last showing
    DateField* from_;
    TkvEdit *code_, *symbol_, *first_name_, *surname_, *phone_, *email_;
};

} // namespace morvel::payroll
