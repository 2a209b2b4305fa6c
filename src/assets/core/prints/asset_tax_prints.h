#pragma once
#include "assets/core/prints/asset_print_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::assets {

// The tax depreciation list (TForm20, 340 x 305 mm): every asset of the register with its
// accounting and tax values for the year, and per group and in total the sums of the four
// categories (held before and now, placed this year, disposed, placed and disposed this year).
enum class TaxListOrder { TaxGroup, AccountingGroup };
// The category of an asset: 1 "BYL  A  JE" ... 4 "NEBYL  A  NENÍ".
int asset_category(int placed_year, int disposal_month, int year);
// The tax rate column: "2/3" for accelerated depreciation, "nesled.", the rate, "D=U" or "???".
QString tax_rate_text(double percent, int group, int accelerated_year);
// The accounting entry price of the list: at the year's end, or before the month of disposal.
double listed_entry_price(const store::Record& row);

report::Report tax_list_report();
report::DataSources tax_list_sources(store::Database& db, TaxListOrder order, const ledger::FirmSetup& firm, int year,
                                     const QDateTime& printed = QDateTime::currentDateTime());

// The depreciation plan (TForm21, 460 x 305 mm): per group the year's twelve accounting months,
// their total, the tax depreciation and the difference.
enum class PlanGroup { Accounting, Tax, Depreciation };
report::Report depreciation_plan_report();
report::DataSources depreciation_plan_sources(store::Database& db, PlanGroup group, const ledger::FirmSetup& firm,
                                              int year, const QDateTime& printed = QDateTime::currentDateTime());

// The inventory cards (TForm31, 240 x 297 mm): one page an asset that passes the print window's
// month and restrictions, in its sort.
report::Report inventory_cards_report();
report::DataSources inventory_cards_sources(const QList<AssetAtMonth>& assets, const ledger::FirmSetup& firm, int year,
                                            const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::assets

namespace morvel::assets {

// The datasets of the template prints "Soupis zařazených" (the assets placed in `year`, by month
// of placing) and "Soupis vyřazených" (the disposed ones, by month of disposal): "DAZ" with every
// register column and "moje" (the inventory number as a whole number, so numbers sort by value
// within a month), "Setup" (the firm) and the variable "roro" (the year). The year is bound.
enum class AssetListing { Placed, Disposed };
QString asset_listing_template(AssetListing listing);
report::DataSources asset_listing_sources(store::Database& db, AssetListing listing, const ledger::FirmSetup& firm,
                                          int year);

} // namespace morvel::assets
