#pragma once
#include "platform/date_value.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace morvel::payroll {

// The payroll functions of the salary-survey templates: "@hr(1:6,5,m1-s12,Kc_cel,0)", "@ico",
// "@ispv_eviddny(#ob,#pr)". Each table the functions read (the card table, a month's gross wages
// or pay list, the compensations) is read once per evaluator and kept, so one evaluator serves a
// whole survey file. A template text never becomes part of a statement: selections, row terms
// and fields are parsed into whole numbers and whitelisted columns and matched against the rows.
class PayrollFunctions {
public:
    PayrollFunctions(const QString& payroll_folder, const QString& ledger_folder, int year);
    ~PayrollFunctions();
    PayrollFunctions(PayrollFunctions&&) noexcept;

    // "today" for an employment without an end; the current date unless set.
    void set_today(DateValue today);

    // The value of one function text: a text, a number (sums), or an empty text when no name
    // matches. Throws ActionError with a Czech message naming the function when its arguments are
    // refused or a table cannot be read.
    QVariant evaluate(const QString& function_text);

private:
    struct Tables;
    std::unique_ptr<Tables> t_;
};

// A value as the templates and the file show it: a text unchanged, a number in its shortest form
// with the decimal comma.
QString payroll_function_text(const QVariant& value);

} // namespace morvel::payroll
