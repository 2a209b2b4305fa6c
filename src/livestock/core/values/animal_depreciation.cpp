#include "livestock/core/values/animal_depreciation.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "shared/core/depreciation/depreciation_schedule.h"
#include "shared/core/depreciation/tax_depreciation.h"

#include <cmath>

namespace morvel::livestock {

AssetParameters asset_parameters(const Category& category) {
    return {category.accounting_group, category.depreciation_group, category.accounting_percent,
            category.classification.left(8), category.tax_group, category.tax_percent, category.which_year};
}

std::array<double, 12> animal_accounting_schedule(double value, double accumulated, double annual_percent,
                                                  int reference_month) {
    ScheduleBasis basis;
    basis.value = value;
    basis.accumulated = accumulated;
    basis.annual_percent = annual_percent;
    basis.first_month = reference_month + 1;
    basis.last_month = 12;
    return straight_line_schedule(basis).months;
}

std::optional<double> animal_tax_depreciation(double entry_price, double accumulated, int tax_group, double percent,
                                              int which_year) {
    if (std::fabs(entry_price) <= 0.001) return std::nullopt;
    double amount = 0;
    if (std::fabs(percent) > 0.001) amount = straight_line_tax_depreciation(entry_price, percent);
    if (which_year != 0) {
        const bool accelerated_group = tax_group >= 1 && tax_group <= 5;
        amount = accelerated_group ? accelerated_tax_depreciation(tax_group, which_year, entry_price, accumulated, false)
                                   : 0;
    }
    return tax_depreciation_cap(amount, entry_price, accumulated);
}

QVariantHash animal_depreciation_fields(const AnimalDepreciationBasis& b) {
    const AssetParameters& p = b.parameters;
    QVariantHash fields;
    const std::array<double, 12> months =
        animal_accounting_schedule(b.value, b.accumulated, p.accounting_percent, b.reference_month);
    for (int m = 1; m <= 12; ++m) fields.insert(QStringLiteral("odpis_%1").arg(m), months[m - 1]);
    fields.insert(QStringLiteral("Ucetni_skupina"), p.accounting_group);
    fields.insert(QStringLiteral("Odpisova_skupina"), p.depreciation_group);
    fields.insert(QStringLiteral("Ucetni_procento"), p.accounting_percent);
    fields.insert(QStringLiteral("Skp"), p.classification);
    fields.insert(QStringLiteral("Danova_skupina"), p.tax_group);
    fields.insert(QStringLiteral("Danove_procento"), p.tax_percent);
    fields.insert(QStringLiteral("Ktery_rok"), p.which_year);
    fields.insert(QStringLiteral("Vstupni_cena_danova_11"), b.tax_entry_price);
    if (const std::optional<double> tax = animal_tax_depreciation(b.tax_entry_price, b.tax_accumulated, p.tax_group,
                                                                  p.tax_percent, p.which_year))
        fields.insert(QStringLiteral("Rocni_danovy_odpis"), *tax);
    return fields;
}

} // namespace morvel::livestock
