/*
 * Answers account questions for the journal entry by searching the leading slots of the control
 * record's account arrays, and picks a VAT rate by index.
 */
#include "ledger/core/entry/account_classes.h"

#include <algorithm>

namespace morvel::ledger {

namespace {

// Account 0 is refused first, as it would otherwise match a slot holding 0. The count must not
// exceed the array's size.
template <std::size_t N> bool among(const std::array<std::int16_t, N>& accounts, int count, int su) {
    return su != 0 && std::find(accounts.begin(), accounts.begin() + count, su) != accounts.begin() + count;
}

} // namespace

double EntryRules::rate(int index) const {
    switch (index) {
    case 0:
        return rates.basic;
    case 1:
        return rates.reduced1;
    default:
        return rates.reduced2;
    }
}

bool EntryRules::is_vat_related(int su) const {
    return is_vat_account(su) || among(control.purchase_vat_accounts, 3, su) ||
           among(control.sales_vat_accounts, 3, su);
}

bool EntryRules::shows_vat_panel(int su, bool debit) const {
    // A line on the VAT account alone (a self-assessed tax, its deduction) must reach the panel too.
    if (is_cash(su) || is_vat_account(su)) return true;
    // The debit side looks at customer and sales accounts, the credit side at supplier and
    // purchase accounts.
    return debit ? among(control.customer_vat_accounts, 5, su) || among(control.sales_vat_accounts, 5, su)
                 : among(control.supplier_vat_accounts, 5, su) || among(control.purchase_vat_accounts, 5, su);
}

} // namespace morvel::ledger
