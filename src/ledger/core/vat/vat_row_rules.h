#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/ledger_session.h"

#include <array>
#include <optional>

namespace morvel::ledger {

// The journal's three VAT column groups, one per rate of the firm: DPH22_ (basic), DPH5_ (first
// reduced), DPH10_ (second reduced).
enum class VatGroup { Basic = 0, Reduced1 = 1, Reduced2 = 2 };
inline constexpr std::array<VatGroup, 3> vat_groups{VatGroup::Basic, VatGroup::Reduced1, VatGroup::Reduced2};

struct VatGroupColumns {
    const char* code;
    const char* base;
    const char* tax;
};
VatGroupColumns vat_group_columns(VatGroup group);
double vat_group_rate(const VatRates& rates, VatGroup group);

// The base belonging to a tax amount at a rate, in crowns with two decimals, cut rather than
// rounded (tax 10 at 21 % gives 47.61); 0 when the rate or the tax is zero.
double vat_base_of_tax(double rate, double tax);

// The journal row as the VAT runs see it.
struct VatJournalRow {
    int su = 0;
    int au = 0;
    double debit = 0;
    double credit = 0;
};

// How the VAT runs recognise a journal row by the ledger's control record and the firm's rates.
class VatRowRules {
public:
    VatRowRules(const LedgerControlRecord& control, const VatRates& rates) : control_(control), rates_(rates) {}

    // On a supplier account the VAT report follows, a purchase VAT account, or a cash payment.
    bool is_purchase(const VatJournalRow& row) const;
    // On a customer account the VAT report follows, a sales VAT account, or a cash receipt.
    bool is_sale(const VatJournalRow& row) const;
    // An invoice: debited on any customer account or credited on any supplier account.
    bool is_invoice(const VatJournalRow& row) const;
    // On the VAT account under the analytic account of that group's rate (rate, +100 … +400).
    // A group whose rate is 0 (no second reduced rate since 2024) has no VAT account.
    bool is_vat_account(const VatJournalRow& row, VatGroup group) const;
    // The group whose rate is the row's analytic account, when the row is on the VAT account.
    std::optional<VatGroup> vat_account_group(const VatJournalRow& row) const;

    double rate(VatGroup group) const { return vat_group_rate(rates_, group); }
    const LedgerControlRecord& control() const { return control_; }

private:
    LedgerControlRecord control_;
    VatRates rates_;
};

} // namespace morvel::ledger
