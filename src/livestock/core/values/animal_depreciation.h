#pragma once
#include <QString>
#include <QVariantHash>

#include <array>
#include <optional>

namespace morvel::livestock {

struct Category;

// The depreciation data a breeding-herd category gives its animals.
struct AssetParameters {
    int accounting_group = 0;
    int depreciation_group = 0;
    double accounting_percent = 0;
    QString classification;  // SKP, at most 8 characters
    int tax_group = 0;
    double tax_percent = 0;
    int which_year = 0;  // year of accelerated tax depreciation, 0 for straight line
};
AssetParameters asset_parameters(const Category& category);

// The year's accounting depreciation of an animal worth `value` with `accumulated` written off,
// at `annual_percent` a year, depreciated from the month after `reference_month` to December:
// twelve months in whole crowns, 0 up to the reference month, adding up to the year's amount.
std::array<double, 12> animal_accounting_schedule(double value, double accumulated, double annual_percent,
                                                  int reference_month);

// The year's tax depreciation of an animal: straight line at `percent`, or accelerated in its
// `which_year` (only the groups 1-5 know accelerated depreciation here; another group gives 0),
// never more than entry price - accumulated. No amount for an empty entry price: the stored
// value stays.
std::optional<double> animal_tax_depreciation(double entry_price, double accumulated, int tax_group, double percent,
                                              int which_year);

// What a new breeding-herd row is depreciated from.
struct AnimalDepreciationBasis {
    double value = 0;        // Kcs_0
    double accumulated = 0;  // opravky_0
    int reference_month = 0; // depreciated from the month after it
    double tax_entry_price = 0;
    double tax_accumulated = 0;
    AssetParameters parameters;  // its percentages may be the carried ones of a moved animal
};

// The row's depreciation fields: odpis_1..12, the accounting and tax classification and the
// year's tax depreciation (left out when there is none to compute).
QVariantHash animal_depreciation_fields(const AnimalDepreciationBasis& basis);

} // namespace morvel::livestock
