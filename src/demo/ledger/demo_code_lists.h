#pragma once
#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::demo {

// The cost centres of the demonstration firm: administration, plant production, potatoes, the
// cattle and the pigs (the herd's stables post on the last two). Every account of its chart and
// every output permits each of them.
QList<int> demo_cost_centres();

constexpr int demo_cattle_centre = 10;
constexpr int demo_pig_centre = 20;
// The animal production's outputs: the cattle (the animals kept, bred and sold), the cows' milk
// and the pigs.
constexpr int demo_cattle_output = 310;
constexpr int demo_milk_output = 311;
constexpr int demo_pig_output = 320;

// The centre an output's work is a cost of: the animal production's on the cattle and the pigs,
// every other work on plant production.
int demo_work_centre(int output);

// The centres and the outputs (activities) of every demonstration part: crops, production
// branches, sales and overheads. Numbers the lists already hold are left as they are.
void add_demo_code_lists(store::Database& ledger);

} // namespace morvel::demo
