#pragma once
#include "payroll/core/submissions/employee/submission_file.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct SubmissionContext;
struct SubmissionEmployee;

// The items of "Typ podání" of the pension insurance record, and their codes.
const QStringList& eldp_type_items();
int eldp_type_code(int item);

struct EldpChoice {
    int item = 0;   // of "Typ podání"
    QDate record_day; // "Platnost ke dni"
};

// What the year's pay lists and sickness records give the record.
struct EldpYearFigures {
    qint64 base = 0;          // module 61 over the year, whole crowns toward zero
    int excluded_days = 0;    // calendar days of sickness, both ways of recording them
};
EldpYearFigures eldp_year_figures(store::Database& payroll, int employee, int year);

// The record of the payroll year (ELDP09) in windows-1250, every value computed first.
QByteArray eldp_document(const EldpChoice& choice, const SubmissionEmployee& e, const EldpYearFigures& figures,
                         const SubmissionContext& c);

FiledSubmission write_eldp(const SubmissionContext& c, int employee, const EldpChoice& choice);

} // namespace morvel::payroll
