#pragma once

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// "Změna daňových odpisů": the animals whose first entry into the herd (Radek1) ends with `year`
// get as tax depreciation their accounting one and leave the tax groups; every row's empty months
// and opening depreciation become 0. One transaction: an error changes nothing. The rows chosen.
int make_tax_depreciation_follow_accounting(store::Database& db, int year);

// "Změna účetních odpisů": the animals whose Radek1 names `year` get `percent` and the year's months
// on the shared straight line, none before their entry month and none from their removal month on.
// A row without an accounting percent or with nothing left to write off keeps its months (but still
// loses those outside its stay). One transaction. The rows chosen.
int recompute_accounting_depreciation(store::Database& db, int year, double percent);

} // namespace morvel::livestock
