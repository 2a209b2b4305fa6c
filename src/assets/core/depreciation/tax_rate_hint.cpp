#include "assets/core/depreciation/tax_rate_hint.h"

#include "shared/core/decimal_rounding.h"
#include "shared/core/depreciation/tax_depreciation.h"

#include <cmath>

namespace morvel::assets {

QString tax_rate_hint(const AssetTaxBasis& basis, bool tax_values_tracked, bool group_entered) {
    const double increase = basis.increase.value_or(0);
    const double remainder = basis.entry_price.value_or(0) + increase - basis.accumulated;
    if (!tax_values_tracked || basis.accelerated_year || !group_entered || std::fabs(remainder) < 0.001) return {};
    const double rate = basis.percent.value_or(0);
    const int increase_year = basis.increase_year.value_or(0);
    const bool placed_before = basis.placed_year < basis.accounting_year;
    const std::optional<StraightLineRates> law = straight_line_rates(basis.group);
    std::optional<double> expected;
    // Each rule that fits names the rate it expects; a later rule that fits names its own instead.
    const auto expect = [&](double law_rate) {
        if (std::fabs(rate - law_rate) < 0.001) return true;
        expected = law_rate;
        return false;
    };
    if (law && basis.placed_year == basis.accounting_year && expect(law->first_year)) return {};
    if (law && placed_before && std::fabs(increase) < 0.001 && increase_year == 0 && expect(law->further_years))
        return {};
    if (law && (increase_year != 0 || (placed_before && std::fabs(increase) > 0.001)) && expect(law->after_increase))
        return {};
    if (basis.follows_accounting) return QStringLiteral("D=Ú");
    const QString text = expected ? shortest_decimal_text(*expected).replace(QLatin1Char('.'), QLatin1Char(','))
                                  : QStringLiteral("???");
    return QLatin1Char('(') + text + QLatin1Char(')');
}

std::optional<double> legal_tax_rate(const AssetTaxBasis& basis) {
    const std::optional<StraightLineRates> law = straight_line_rates(basis.group);
    if (!law || basis.accelerated_year || basis.follows_accounting) return std::nullopt;
    const bool placed_before = basis.placed_year < basis.accounting_year;
    const bool increased = basis.increase_year.value_or(0) != 0 ||
                           (placed_before && std::fabs(basis.increase.value_or(0)) > 0.001);
    if (increased) return law->after_increase;
    return placed_before ? law->further_years : law->first_year;
}

QString tax_rate_above_law_question(const AssetTaxBasis& basis) {
    const std::optional<double> law = legal_tax_rate(basis);
    if (!law || !basis.percent || *basis.percent <= *law + 0.0001) return {};
    const auto percent = [](double x) { return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(',')); };
    return QStringLiteral("Sazba %1 % je vyšší než zákonná %2 %. Uložit?").arg(percent(*basis.percent), percent(*law));
}

} // namespace morvel::assets
