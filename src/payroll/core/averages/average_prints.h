#pragma once
#include "payroll/core/averages/holiday_averages.h"
#include "payroll/core/averages/sickness_averages.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// "OMEZENÍ: pracovníci  1  -  20   V1: 5", or "BEZ  OMEZENÍ".
QString average_restriction(const OutputFilter& filter);

// The lines over the holiday averages' table and which daily average the cards got.
struct HolidayAveragePrint {
    QString title;
    QString restriction;
    QString columns;
    QString proportional_part;
    enum class Written { None, Daily, DailyFromHourly } written = Written::None;
};
report::Report holiday_averages_report();
report::DataSources holiday_averages_sources(const std::vector<HolidayAverageRow>& rows, const HolidayAveragePrint& heading,
                                             const ledger::FirmSetup& firm, int year);

struct SicknessAveragePrint {
    QString title;          // "PRŮMĚR  NA  NEMOC  pro  květen 2026"
    QString restriction;
    QString columns_last_year;
    QString columns_this_year;
    bool written = false;
    std::array<QString, 12> months;  // the breakdown's month captions
};
// "PRŮMĚR  NA  NEMOC  pro  " + the month and year; the months of the period for the breakdown.
SicknessAveragePrint sickness_average_heading(const SicknessAverageRequest& request, const QList<int>& last_year_columns,
                                              const QList<int>& columns);
report::Report sickness_averages_report();
report::DataSources sickness_averages_sources(const std::vector<SicknessAverageRow>& rows,
                                              const SicknessAveragePrint& heading, const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
