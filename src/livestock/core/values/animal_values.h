#pragma once
#include <QString>

namespace morvel::store {
class Query;
class Record;
}

namespace morvel::livestock {

// What an animal of the item records holds at the end of a month: its values at 1 January
// plus the monthly columns up to that month (weights and crowns with their corrections).
struct AnimalValues {
    double kg = 0;
    double crowns = 0;       // animals without asset values
    double asset_value = 0;  // the breeding herd
    double accumulated = 0;  // accounting depreciation written off
};

// The sums of a Zvi_pol row at `month`; month 0 or below gives the 1 January values, above 12 counts as 12.
AnimalValues animal_values(const store::Record& row, int month);
// The columns animal_values reads up to `month`, comma-separated, for a query that selects no more
// than it needs.
QString animal_value_columns(int month);
// The same sums from the current row of a query that selected animal_value_columns(month) from
// column `first` on: no row record is made, so a herd of thousands is read quickly.
AnimalValues animal_values(const store::Query& query, int first, int month);

} // namespace morvel::livestock
