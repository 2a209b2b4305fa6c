#pragma once
#include "payroll/core/item_statistics/statistics_cards.h"
#include "payroll/core/item_statistics/statistics_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// One employee's headcount over the chosen months.
struct HeadcountRow {
    int employee = 0;
    QString surname;
    QString first_name;
    int physical = 0;           // employed at the period's end with days in the last month's pay list
    double registered = 0;      // average registered physical count, to hundredths
    double recalculated = 0;    // average recalculated (full-time) state, to hundredths
    double from_hours = 0;      // average recalculated count from the hours worked, to hundredths
    int teacher = 0;            // the card's teacher coding: 1 teacher, 2 of practical training
    bool has_figures() const;
};

// "Nezadali jste volitelné hledisko..." for a blank, the interval message above 10; else the number.
int teacher_aspect(const QString& typed);

// A row per card of the selection (range and aspects tested on the card), in the cards' order.
// `teacher_aspect` 1-10 names the aspect that holds the teacher coding, 0 none. Months without a
// pay list add nothing but count in the means.
std::vector<HeadcountRow> headcount_rows(store::Database& payroll, const StatisticsSelection& selection,
                                         int teacher_aspect, int year);
// By number, or by surname and first name in Czech order.
void sort_headcount_rows(std::vector<HeadcountRow>& rows, bool alphabetical);

enum class HeadcountPrint { Everyone, WithFigures, SumsOnly };

report::Report headcount_report();
report::DataSources headcount_sources(const std::vector<HeadcountRow>& sorted, HeadcountPrint print,
                                      const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
