#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace morvel {

struct VatRateSet {
    double basic = 0;
    double reduced1 = 0;
    double reduced2 = 0;
    bool operator==(const VatRateSet&) const = default;
};

// The statutory rates of an accounting year (percent); zeros for a year outside the known range.
VatRateSet statutory_vat_rates(int year);

bool is_vat_rate_name(const QString& name);  // "dphs1".."dphs3", any letter case
// A stored rate as a number ("21", "21,00", "21.5"); nothing when it is not a number.
std::optional<double> parse_vat_rate(const QString& text);

// The firm's rates as a module works with them; a stored value that is not a number reads as
// the given default.
VatRateSet read_vat_rates(const VatRateSet& defaults, const QString& ledger_folder = QString());

// Compares the stored rates with the year's statutory ones and, when they differ and `ask`
// agrees, stores the statutory rates. Returns the rates the module works with afterwards, or
// nothing when nothing changed.
std::optional<VatRateSet> check_vat_rates(int year, const std::function<bool(const QString&)>& ask,
                                          const QString& ledger_folder = QString());
std::optional<VatRateSet> check_vat_rates(int year);  // asks with ask_yes_no

} // namespace morvel
