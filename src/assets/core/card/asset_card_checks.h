#pragma once
#include "assets/core/card/asset_card_entries.h"

#include <QStringList>
#include <array>

namespace morvel::assets {

// What the card's checks judge besides its entries.
struct AssetCardRules {
    int accounting_year = 0;
    bool correction = false;        // an existing asset corrected, not a new one
    bool tax_values_tracked = true;
    QStringList outputLines;        // the ledger's outputs with their allowed cost centres
};

// Everything still missing or wrong on the card, one line each, in the order the user reads them;
// the card may be saved only while the list is empty.
QStringList asset_card_problems(const AssetCardEntries& card, const AssetCardRules& rules);

// Which months' columns the user may not type into as the card opens: all of a new asset's and
// of a disposed one's, otherwise the months the asset is not held in.
std::array<bool, 12> locked_card_months(const AssetCardEntries& card, int accounting_year, bool correction);

// The caption date of the prices and accumulated depreciation in a correction: "1.1.2025:" for an
// asset placed before the accounting year, else the first day of its month of placing.
QString card_start_date(const AssetCardEntries& card, int accounting_year);

// The classification codes (SKP, CZ-CPA): digits and a dot only as the third or sixth character;
// a typed comma is taken as the dot. Sets `key` to QChar() when refused.
void filter_classification_key(QChar& key, const QString& text);

} // namespace morvel::assets
