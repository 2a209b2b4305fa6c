#pragma once
#include "payroll/core/submissions/employee/submission_file.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct SubmissionContext;
struct SubmissionEmployee;

// The items of "Akce" of the register of agreements to complete a job; the action is the item + 1.
const QStringList& vpdpp_action_items();

struct VpdppChoice {
    int action_item = 0;  // of "Akce"
    int month = 1;        // "Za měsíc"
    bool marked = false;  // "Označené záznamy" rather than the current employee
};

// "12500" or "12500,5": the income as the register writes it.
QString vpdpp_income_text(double income);

// The month's income (module 6) of the employee; the pay list must exist.
double vpdpp_month_income(store::Database& payroll, int employee, int month);

QByteArray vpdpp_document(const VpdppChoice& choice, const QList<SubmissionEmployee>& employees,
                          const QList<double>& incomes, const SubmissionContext& c);

// "Vytvoř": one file for the employees (the current one, or the marked ones in list order), one
// log row each. No employee, a missing pay list or an unreadable birth date refuse it before any
// file is written.
FiledSubmission write_vpdpp(const SubmissionContext& c, const QList<int>& employees, const VpdppChoice& choice);

// "VPDPP_více_záznamů", or "VPDPP_7_Novák" for one employee.
QString vpdpp_file_stem(const VpdppChoice& choice, const SubmissionEmployee& first);

} // namespace morvel::payroll
