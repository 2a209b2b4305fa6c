#pragma once
#include "livestock/core/tables/livestock_tables.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::livestock {

class LivestockCodeLists;
struct Category;
struct MovementType;

// One line of the category-and-stable list: every permitted stable of every category of a group.
struct CategoryStableChoice {
    int category = 0;
    int stable = 0;
    QString text;  // "201 - Selata .......   stáj 01 - Kravín"
};
// By category and then stable; the ranges of a category's permitted stables are expanded.
std::vector<CategoryStableChoice> category_stable_choices(const LivestockCodeLists& lists, int group);

// The permitted movements of a category as "51 - prodej", by number; the arriving sides of moves
// and transfers are written by the program and never offered.
struct MovementChoice {
    int movement = 0;
    QString text;
};
std::vector<MovementChoice> movement_choices(const LivestockCodeLists& lists, const Category& category);

// The entry panel for a movement of a category of this record kind; 0 when none fits.
//   11 group movement, 12 group value change, 13 group transfer, 14 group move between stables,
//   21-30 the item-record panels.
int entry_panel(int record_kind, const MovementType& movement, int gain_movement, int increase_movement);

// Stables a move or transfer of `category` may go to from `from`: the category's permitted ones
// other than `from`, in the order of the rule.
QList<int> target_stables(const Category& category, int from);

} // namespace morvel::livestock
