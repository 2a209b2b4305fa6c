#pragma once
#include "payroll/core/submissions/employee/submission_file.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace morvel::payroll {

struct SubmissionContext;
struct SubmissionEmployee;

// The items of "Typ podání" of the registration notice, in their order, and their codes.
const QStringList& onz_type_items();
int onz_type_code(int item);
// The types from the third on apply from the chosen day; the first two from today.
bool onz_type_has_date(int item);

struct OnzChoice {
    int item = 0;     // of "Typ podání"
    QDate valid_from; // "Platnost ke dni"
};

// The employee's registration notice (ONZ2022), every value computed before the first byte.
QByteArray onz_document(const OnzChoice& choice, const SubmissionEmployee& e, const SubmissionContext& c);

// "Vytvořit": the card's file "ONZ_<time stamp>_<surname> <first name>_<number>.xml" and its log row.
FiledSubmission write_onz(const SubmissionContext& c, int employee, const OnzChoice& choice);

} // namespace morvel::payroll
