#pragma once
#include "livestock/core/reports/herd_selection.h"

#include <QList>

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// The signed movements of one category in one stable by day: months 1-12, days 1-31; day 0 of
// January is the opening stock.
struct FeedDayTable {
    int category = 0, stable = 0;
    std::array<std::array<int, 32>, 13> moves{};
};

// Which movements count: the monthly and daily reports take every movement by its date; the
// yearly one only what was booked up to month `month`.
enum class FeedDayScope { ByDate, BookedUpTo };

// The tables of every category and stable with a movement, by category and stable. A date before
// the data year, or none, belongs to the opening stock.
QList<FeedDayTable> feed_day_tables(store::Database& db, int year, int month, FeedDayScope scope);

// What a table gives up to month `month`: the animals kept at the end of every day (an animal
// counts on the day it enters and not on the day it leaves), and per month the feed days (the
// sum of those stocks) and the days with animals.
struct FeedDayFigures {
    std::array<std::array<int, 32>, 13> stock{};  // [month][day], day 0 the stock before the month
    std::array<long long, 13> feed_days{};
    std::array<int, 13> days_with_animals{};
    long long feed_days_to(int month) const;  // months 1 .. month
    int days_with_animals_to(int month) const;
};
FeedDayFigures feed_day_figures(const FeedDayTable& table, int month, int year);
// Feed days per day with animals, 0 without any.
double feed_day_average(long long feed_days, int days);

// TForm38 "Sumární statistika", TForm39 "Sumární statistika roční", TForm40 "Denní stavy zvířat".
report::Report feed_days_summary_report(const LivestockPrintHead& head, int month);
report::DataSources feed_days_summary_sources(const QList<FeedDayTable>& tables, const LivestockCodeLists& lists,
                                              int month, int year);
report::Report feed_days_yearly_report(const LivestockPrintHead& head);
report::DataSources feed_days_yearly_sources(const QList<FeedDayTable>& tables, const LivestockCodeLists& lists,
                                             int month, int year);
report::Report daily_stock_report(const LivestockPrintHead& head, int month);
report::DataSources daily_stock_sources(const QList<FeedDayTable>& tables, const LivestockCodeLists& lists, int month,
                                        int year);
// A day's change as the daily report shows it: blank for none, "+3", "-1".
QString day_change_text(int change);

} // namespace morvel::livestock
