#pragma once
#include "payroll/core/submissions/employee/hzupn_file.h"
#include "payroll/windows/submissions/employee/employee_submission_window.h"

#include <optional>

namespace morvel::payroll {

// TForm178: the employer's report on the end of the employee's incapacity, composed when shown.
class HzupnWindow : public EmployeeSubmissionWindow {
    Q_OBJECT
public:
    explicit HzupnWindow(EmployeeSubmissionSource source, QWidget* parent = nullptr);

protected:
    FiledSubmission write(const SubmissionContext& context, int employee) override;
    QString doneText(const QString& folder) const override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<HzupnReport> report_;
    QString compose_error_;
};

} // namespace morvel::payroll
