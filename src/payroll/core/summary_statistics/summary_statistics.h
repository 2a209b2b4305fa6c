#pragma once
#include "payroll/core/item_statistics/pay_list_extract.h"

#include <optional>

namespace morvel::payroll {

// The months ticked in the summary statistics and its employee filter.
struct SummarySelection {
    QList<int> months;  // ascending
    OutputFilter filter;
    // "OMEZENÍ: ..." or "BEZ  OMEZENÍ".
    QString restriction_line() const;
    // "obsahuje údaje za období  01  03".
    QString period_text() const;
};

// "Nevybrali jste žádný sloupec." / "... měsíc." / "Je možné tisknout maximálně 13 sloupců.".
std::optional<QString> summary_choice_fault(int chosen, int months);
ExtractSlots summary_slots(const std::vector<ExtractItem>& chosen);
// The width of the statistics print for a number of columns: 7 -> 216 mm ... 13 -> 360 mm, else 210 mm.
int summary_page_width(int columns);

// "Nebyl nalezen soubor "LISTIN02.DB"." for each of the months without a pay list.
QStringList missing_summary_months(store::Database& payroll, const QList<int>& months);

// The wage summary: every item of the pay lists of January to the last ticked month with the
// sums of the last month, of the ticked months and of all those months.
struct SummaryItem {
    int mod_sl = 0;
    int module = 0;
    int column = 0;
    QString text;
    double last = 0;
    double chosen = 0;
    double all = 0;
};
std::vector<SummaryItem> wage_summary(store::Database& payroll, const SummarySelection& selection);

// The statistics by month, by the value of one optional aspect or by employee intervals.
struct StatisticsLine {
    QString key;
    std::array<double, 13> sums{};
};
struct SummaryStatistics {
    std::vector<StatisticsLine> lines;
    std::array<double, 13> totals{};
};
enum class SummaryGrouping { Month, Aspect, Interval };

// An interval line "11-150": its bounds; nothing when it is not one.
std::optional<std::pair<int, int>> summary_interval(const QString& line);

// `aspect` 1-10 for the aspect grouping; `intervals` the memo's lines for the interval grouping
// (an employee counts in the first line whose interval holds him).
SummaryStatistics summary_statistics(store::Database& payroll, const SummarySelection& selection, const ExtractSlots& codes,
                                     SummaryGrouping grouping, int aspect, const QStringList& intervals);

report::Report wage_summary_report();
report::DataSources wage_summary_sources(const std::vector<SummaryItem>& items, const SummarySelection& selection,
                                         const PayrollSettingsRecord& settings, const ledger::FirmSetup& firm, int year);
report::Report summary_statistics_report(const ExtractSlots& codes, int columns, const PayrollLookups& names,
                                         const QString& key_top, const QString& key_bottom);
report::DataSources summary_statistics_sources(const SummaryStatistics& statistics, const ExtractSlots& codes,
                                               const SummarySelection& selection, const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
