#pragma once
#include <QString>

namespace morvel::demo {

// The opening balances of the accounts the registers keep, as the registers hold them at 1 January:
// each asset's price on its own account and its accumulated depreciation on the account its group
// depreciates to, the herd's value on each category's account (the breeding herd's accumulated
// depreciation on 086), all against 701 and the difference on equity (428), so that month 0 still
// balances, and what each stock card held before its first movement on its group's stock account.
// Nothing when the journal already holds them.
void add_demo_register_opening_balances(const QString& firm_folder, int year);

} // namespace morvel::demo
