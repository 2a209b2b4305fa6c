#pragma once
#include "livestock/core/entry/entry_choices.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::livestock {

class LivestockCodeLists;
class StockList;

// The three views of the stock while movements are entered, as fixed-width lines ending with a
// line of dashes and the totals.
// By animal group: one line for each group line ("100 - Skot").
QStringList stock_by_groups(const StockList& stock, const QStringList& group_lines);
// By category of one animal group: categories holding anything.
QStringList stock_by_categories(const StockList& stock, const LivestockCodeLists& lists, int group);
// By category and stable: the lines of the category-and-stable list holding anything.
QStringList stock_by_category_stables(const StockList& stock, const LivestockCodeLists& lists,
                                      const std::vector<CategoryStableChoice>& choices);

} // namespace morvel::livestock
