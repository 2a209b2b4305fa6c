/*
 * Works out what the register shows beside its list for the current asset, from the card's entries
 * and the accounting year. One pass over the twelve months fills the accumulated depreciation and
 * the annual sum, and the net values are then taken from its results, so they must come after it.
 */
#include "assets/core/register/asset_register_detail.h"

#include "assets/core/depreciation/tax_rate_hint.h"

#include <cmath>

namespace morvel::assets {

RegisterDetail register_detail(const AssetCardEntries& card, int year) {
    RegisterDetail d;
    const int placed_year = card.whole(QStringLiteral("Rok_zarazeni")).value_or(0);
    const int placed_month = card.whole(QStringLiteral("Mesic_zarazeni")).value_or(0);
    // Placed in April 2026, the asset starts at "1.4.2026" in the year 2026; placed in 2020, it
    // starts at "1.1.2026".
    d.startDate = QStringLiteral("1.%1.%2").arg(placed_year >= year ? placed_month : 1).arg(year);

    // The accumulated depreciation counts only months the asset is held in; the one brought into
    // the year is added to each of them.
    AssetHolding holding = card_holding(card, year);
    // A stored month 0 means no disposal, so it is cleared before held_in_month could take it for
    // a real month.
    if (holding.disposal_month && *holding.disposal_month == 0) holding.disposal_month.reset();
    const AccountingMonths months = card_months(card);
    const double opening = card.amount(QStringLiteral("Opravky_ucetni_11"));
    double running = 0;
    for (int m = 1; m <= 12; ++m) {
        d.annualDepreciation += months.depreciation[m - 1];
        if (!held_in_month(holding, m)) {
            // Depreciation of months before the placing is dropped here, though the annual sum
            // above has already counted it.
            running = 0;
            continue;
        }
        running += months.depreciation[m - 1];
        d.accumulated[m - 1] = running + opening;
    }
    d.startNet = card.amount(QStringLiteral("Vstupni_cena_ucetni_11")) - opening;
    d.endNet = months.prices[11] - d.accumulated[11];

    d.straightLine = card.amount(QStringLiteral("Danove_procento")) != 0;
    const int increase_year = card.whole(QStringLiteral("Rok_zvyseni_vstupni_ceny")).value_or(0);
    d.increased = increase_year != 0;
    d.increaseNote = d.increased ? QStringLiteral("Vstupní cena byla zvýšena v roce %1 .").arg(increase_year)
                                 : QStringLiteral("Vstupní cena nebyla v min. letech zvýšena.");
    const int group = card.whole(QStringLiteral("Danova_skupina")).value_or(0);
    d.rateHint = tax_rate_hint(card_tax_basis(card, year), true, group != 0);
    return d;
}

QString register_month_name(int month) {
    static const char* const names[] = {"leden", "únor",     "březen", "duben", "květen",   "červen",
                                        "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    // A month outside 1 to 12 gives an empty string instead of reading past the array.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

} // namespace morvel::assets
