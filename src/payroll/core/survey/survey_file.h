#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::payroll {

class EmployeeTemplates;
class PayrollFunctions;

// What the salary-survey file is written from.
struct SurveyFileInput {
    QString payroll_folder;
    int closed_half = 1;
    QList<int> employees;  // in the employee list's order; only those with their own template are reported
    QDateTime created;     // the moment in `zprava`
};

// The firm's 21 values: each row with "#ob" replaced, a function's value or the trimmed text.
QStringList survey_firm_values(const SurveyFileInput& input, PayrollFunctions& functions);
// An employee's 35 values: own rows over the global ones, functions, then formulas.
QStringList survey_employee_values(const SurveyFileInput& input, const QStringList& own, const QStringList& global,
                                   int employee, PayrollFunctions& functions);

// The whole file in windows-1250 with CR LF lines. Throws ActionError naming the function or the
// row whose character windows-1250 cannot hold.
QByteArray salary_survey_bytes(const SurveyFileInput& input, PayrollFunctions& functions);

// "ISPV_2025-03-05.xml" of that day.
QString salary_survey_file_name(const QDate& day);

// Writes the file into the outputs folder under a temporary name and renames it over the day's
// file only when whole; a failure leaves the earlier file as it was. Gives the path written.
QString write_salary_survey(const SurveyFileInput& input, PayrollFunctions& functions, const QString& outputs_folder);

} // namespace morvel::payroll
