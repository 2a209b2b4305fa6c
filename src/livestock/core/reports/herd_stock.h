#pragma once
#include "livestock/core/reports/herd_selection.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// The herd of one category in one stable (stable -1: all stables together).
struct HerdStock {
    int category = 0, stable = 0;
    int pieces = 0;
    double kg = 0, value = 0;
    double price = 0;  // per piece or per kilogram as the category is priced
};

// The stock at the end of accounting month `month` (0: the opening balances): group rows booked
// up to it summed, and every animal entered up to it and not removed by then with its weight and
// values at that month. By category and stable, or by category alone; a line with no pieces but a
// weight or value left is kept.
QList<HerdStock> herd_stock(store::Database& db, const LivestockCodeLists& lists, const HerdSelection& selection,
                            int month, bool by_stable);

// TForm22: "STAVY  ZVÍŘAT  k  1.3.2026" or "... k  31.3.2026".
QString herd_stock_heading(int month, int year, bool first_day);
report::Report herd_stock_report(const LivestockPrintHead& head, const QString& heading, const HerdSelection& selection);
report::DataSources herd_stock_sources(const QList<HerdStock>& stock, const LivestockCodeLists& lists);

// The SQL sum of an animal's kilograms, or its crowns and asset value, at `month` (columns only).
QString animal_kg_sum(int month);
QString animal_value_sum(int month, bool crowns, bool asset_value);

} // namespace morvel::livestock
