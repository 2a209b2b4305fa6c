/*
 * Decides from a journal row's account and amounts what the row means for VAT, and maps a rate
 * group to its journal columns and its rate. The control record supplies the account numbers and
 * VatRates the percentages; VatRowRules keeps copies of both, so a changed setting needs a new
 * object.
 */
#include "ledger/core/vat/vat_row_rules.h"

#include <algorithm>
#include <cmath>

namespace morvel::ledger {

namespace {

// The sign does not matter: a negative posting, such as a correction, counts as given.
bool amount_given(double x) { return std::fabs(x) > 0.001; }

template <std::size_t N> bool listed(const std::array<std::int16_t, N>& accounts, int account) {
    return std::find(accounts.begin(), accounts.end(), account) != accounts.end();
}

} // namespace

VatGroupColumns vat_group_columns(VatGroup group) {
    switch (group) {
    case VatGroup::Basic: return {"DPH22_kod", "DPH22_zaklad", "DPH22_Kcs"};
    case VatGroup::Reduced1: return {"DPH5_kod", "DPH5_zaklad", "DPH5_Kcs"};
    case VatGroup::Reduced2: break;
    }
    return {"DPH10_kod", "DPH10_zaklad", "DPH10_kcs"};
}

double vat_group_rate(const VatRates& rates, VatGroup group) {
    switch (group) {
    case VatGroup::Basic: return rates.basic;
    case VatGroup::Reduced1: return rates.reduced1;
    case VatGroup::Reduced2: break;
    }
    return rates.reduced2;
}

// Cutting goes toward zero, so both signs mirror each other: tax -10 at 21 gives -4761.90 hallers,
// cut to -4761, and a base of -47.61.
double vat_base_of_tax(double rate, double tax) {
    if (std::fabs(rate) < 0.001 || std::fabs(tax) < 0.001) return 0;
    // A hundredth of a haller toward the tax's sign keeps 47.61 from reading as 47.6099…
    const double hallers = tax / rate * 10000 + (tax > 0.001 ? 0.001 : -0.001);
    return std::trunc(hallers) / 100;
}

bool VatRowRules::is_purchase(const VatJournalRow& row) const {
    // Without this test, account 0 would match any list slot or cash account that holds 0.
    if (row.su == 0) return false;
    if (listed(control_.supplier_vat_accounts, row.su) || listed(control_.purchase_vat_accounts, row.su)) return true;
    return row.su == control_.cash_account && amount_given(row.credit);
}

bool VatRowRules::is_sale(const VatJournalRow& row) const {
    if (row.su == 0) return false;
    if (listed(control_.customer_vat_accounts, row.su) || listed(control_.sales_vat_accounts, row.su)) return true;
    return row.su == control_.cash_account && amount_given(row.debit);
}

bool VatRowRules::is_invoice(const VatJournalRow& row) const {
    return (control_.is_customer_account(row.su) && amount_given(row.debit)) ||
           (control_.is_supplier_account(row.su) && amount_given(row.credit));
}

bool VatRowRules::is_vat_account(const VatJournalRow& row, VatGroup group) const {
    // The rate becomes a whole number to compare with analytic accounts: 21 accepts 21, 121, 221,
    // 321 and 421.
    const int r = int(std::lround(rate(group)));
    if (control_.vat_account == 0 || row.su != control_.vat_account || r == 0) return false;
    for (int step = 0; step <= 400; step += 100)
        if (row.au == r + step) return true;
    return false;
}

std::optional<VatGroup> VatRowRules::vat_account_group(const VatJournalRow& row) const {
    if (control_.vat_account == 0 || row.su != control_.vat_account) return std::nullopt;
    // Only the bare rate matches here, so 121 finds no group at 21 %. If two groups share a rate,
    // the earlier one wins.
    for (VatGroup g : vat_groups) {
        const double r = rate(g);
        if (std::fabs(r) >= 0.001 && std::fabs(r - row.au) < 0.001) return g;
    }
    return std::nullopt;
}

} // namespace morvel::ledger
