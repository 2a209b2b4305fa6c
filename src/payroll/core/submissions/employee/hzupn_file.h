#pragma once
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_file.h"

#include <QByteArray>

namespace morvel::payroll {

// The employer's report on the end of an incapacity (HZUPN20), composed when its window is shown
// and written as composed.
struct HzupnReport {
    SubmissionEmployee employee;
    QByteArray bytes;
};

QByteArray hzupn_document(const SubmissionEmployee& e, const SubmissionContext& c);
HzupnReport compose_hzupn(const SubmissionContext& c, int employee);
// "Vytvořit": the composed report under "HZUPN_<time stamp>_..." of the context's clock.
FiledSubmission write_hzupn(const SubmissionContext& c, const HzupnReport& report);

} // namespace morvel::payroll
