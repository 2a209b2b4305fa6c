#pragma once
#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::demo {

// The cost centres of the demonstration firm: administration, plant production, potatoes. Every
// account of its chart and every output permits each of them.
QList<int> demo_cost_centres();

// The centres and the outputs (activities) of every demonstration part: crops, production
// branches, sales and overheads. Numbers the lists already hold are left as they are.
void add_demo_code_lists(store::Database& ledger);

} // namespace morvel::demo
