#pragma once
#include <QString>

#include <array>
#include <optional>

namespace morvel::assets {

// An asset card's tax values; an empty field is an empty optional.
struct AssetTaxBasis {
    std::optional<double> entry_price;  // at 1 January, or at placing this year
    std::optional<double> increase;     // technical improvement within the year
    double accumulated = 0;
    int group = 0;
    std::optional<double> percent;           // straight-line rate
    std::optional<int> accelerated_year;     // 1 for the first
    std::optional<int> increase_year;        // the year the entry price was increased
    int placed_year = 0;
    int accounting_year = 0;
    bool disposal_entered = false;
    QString first_note_line;
    // The rate typed as "99" in group "0": the tax depreciation is the year's accounting one.
    bool follows_accounting = false;
    std::array<double, 12> accounting_depreciation{};
    double stored = 0;  // the year's tax depreciation as the row holds it
};

// The note of a contribution in kind: the line starts "VKLAD" in any case, then one character,
// then the year of placing. Its tax depreciation is halved only in that year.
bool is_contribution_in_kind(const QString& first_note_line, int placed_year);

// The tax entry price counts as increased when the year of increase is entered, or an increase
// is entered for an asset placed in an earlier year.
bool tax_price_increased(const AssetTaxBasis& basis);

// The year's tax depreciation of an asset card: straight line by its rate or accelerated by its
// group's coefficients, halved in the year of disposal and in the year a contribution in kind is placed, never
// above what is left of the tax entry price.
double annual_asset_tax_depreciation(const AssetTaxBasis& basis);

} // namespace morvel::assets
