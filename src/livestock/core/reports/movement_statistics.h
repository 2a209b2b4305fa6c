#pragma once
#include "livestock/core/reports/herd_selection.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// The months and stables the statistics cover; blank gives 1-12 and 0-99.
struct StatisticsPeriod {
    int from = 1, to = 12;
    int stable_from = 0, stable_to = 99;
    QString fault;  // "Nestandardní zadání měsíce."
    bool stables_limited() const { return stable_from != 0 || stable_to != 99; }
};
StatisticsPeriod statistics_period(const QString& from, const QString& to, const QString& stable_from,
                                   const QString& stable_to);

// Pieces, kilograms and crowns of the period and from the beginning of the year.
struct StatisticsValues {
    int period_pieces = 0;
    double period_kg = 0, period_crowns = 0;
    int year_pieces = 0;
    double year_kg = 0, year_crowns = 0;
    bool any() const;
    StatisticsValues& operator+=(const StatisticsValues& o);
};

// One line: a movement of a category (key = category × 10) or of a group's total (group × 1000 +
// 999); movement 0 is the opening stock.
struct StatisticsLine {
    int group = 0, key = 0, movement = 0;
    StatisticsValues values;
    bool group_total() const { return key % 1000 == 999; }
    int category() const { return key / 10; }
};

// The opening stock and every movement of the period and of the year to its end, by category and
// movement, then each group's totals after its categories.
QList<StatisticsLine> movement_statistics(store::Database& db, const LivestockCodeLists& lists,
                                          const StatisticsPeriod& period, int gain_movement, int increase_movement);

// TForm24 "STATISTIKA  POHYBŮ  ZVÍŘAT  -  březen 2026".
report::Report movement_statistics_report(const LivestockPrintHead& head, const StatisticsPeriod& period);
report::DataSources movement_statistics_sources(const QList<StatisticsLine>& lines, const LivestockCodeLists& lists);

} // namespace morvel::livestock
