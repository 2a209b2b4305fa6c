#pragma once

namespace morvel::store {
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

} // namespace morvel::livestock
