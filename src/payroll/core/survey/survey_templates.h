#pragma once
#include "platform/ini_file.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::payroll {

// The salary-survey templates of the payroll folder: the firm's 21 rows and the global 35 rows in
// Ispv_sum.ini, each employee's own 35 rows in Ispv_ind.ini. A row is a text, a payroll function
// ("@...") or a formula over other rows ("#27+28,0"); "#ob" stands for the period and "#pr" for
// the employee number.
constexpr int kFirmSurveyRows = 21;
constexpr int kEmployeeSurveyRows = 35;

// One row of a template: the element of the file it fills and its label in the windows.
struct SurveyRow {
    QString element;  // empty for the employee row 1, which the firm row fills
    QString label;
};
const std::vector<SurveyRow>& firm_survey_rows();
const std::vector<SurveyRow>& employee_survey_rows();
// "12. NAZPOZ" as the windows lead a row's edit; row 1 of an employee is "1. ICO".
QString survey_row_caption(bool firm, int row);

// "Uzavřené pololetí" (1 or 2) and "Jsem" (0 "Středisko", 1 "Hlavní pracoviště").
struct SurveySettings {
    int closed_half = 1;
    int workplace = 0;
};
SurveySettings read_survey_settings(const QString& payroll_folder);
void write_survey_settings(const QString& payroll_folder, const SurveySettings& settings);

// The rows of a template, row 1 first; a missing key is an empty row. The employee 0 is the
// global template.
QStringList read_firm_template(const QString& payroll_folder);
QStringList read_employee_template(const QString& payroll_folder, int employee);
// Stores only the rows that are not blank after trimming; an employee whose rows are all blank
// loses the section and is no longer reported.
void write_firm_template(const QString& payroll_folder, const QStringList& rows);
void write_employee_template(const QString& payroll_folder, int employee, const QStringList& rows);
bool has_employee_template(const QString& payroll_folder, int employee);

// Every employee's own rows read once, for a run over the whole list.
class EmployeeTemplates {
public:
    explicit EmployeeTemplates(const QString& payroll_folder);
    bool has(int employee) const;
    QStringList rows(int employee) const;

private:
    IniDocument ini_;
    QSet<QString> sections_;  // lower case
};

// The periods of the closed half-year: the firm's and the employees' ("1:6" and "1:6", or "7:12"
// and "1:12").
struct SurveyPeriods {
    QString firm;
    QString employees;
};
SurveyPeriods survey_periods(int closed_half);

// The row with "#ob" and (for an employee, when `employee` is not empty) "#pr" replaced.
QString with_placeholders(const QString& row, const QString& period, const QString& employee = {});

// The value of a formula row over the values of the employee's rows (row 1 first), in its
// shortest form with the decimal comma; "0" when the formula cannot be computed.
QString survey_formula_value(const QString& formula, const QStringList& values);

} // namespace morvel::payroll
