#pragma once

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// The last month that holds data: the month of the group movement appended last, and of the item
// records every month an animal entered or left in, or whose crowns or asset value of the month
// is not 0 in whole crowns. 0 when there are only opening balances or nothing at all.
int last_month_with_data(store::Database& db);

} // namespace morvel::livestock
