#pragma once
#include "assets/core/card/asset_card_entries.h"

#include <QString>
#include <array>

namespace morvel::assets {

// What the register shows of its current asset besides the list.
struct RegisterDetail {
    QString startDate;        // "1.1.2026", or the first day of this year's month of placing
    std::array<double, 12> accumulated{};  // at each month's end; 0 in a month the asset is not held
    double annualDepreciation = 0;         // the twelve months, held or not
    double startNet = 0, endNet = 0;       // entry price less accumulated, at the start and 31.12.
    bool straightLine = true;              // a tax percent, else the accelerated year is shown
    QString increaseNote;                  // the year the entry price was raised, or that it was not
    bool increased = false;
    QString rateHint;                      // the law's rate in parentheses when the asset's differs
};

RegisterDetail register_detail(const AssetCardEntries& card, int accounting_year);

// The month as the detail page names it: "leden", "únor", ...
QString register_month_name(int month);

} // namespace morvel::assets
