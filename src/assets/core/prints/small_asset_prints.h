#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDate>
#include <QDateTime>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::assets {

// What "Tiskové výstupy DDM" takes: inclusive ranges (empty ends take the widest), texts the
// field must contain, the period of placing and the numbered fields 1-8 to sort and sum by.
struct SmallAssetPrintFilter {
    std::optional<int> centreFrom, centreTo, roomFrom, roomTo, personFrom, personTo, groupFrom, groupTo;
    std::optional<int> suFrom, suTo, auFrom, auTo;
    std::optional<double> priceFrom, priceTo, totalFrom, totalTo;
    QString number, name, keys;
    std::optional<int> fromMonth, fromYear, toMonth, toYear;
    bool nonZeroOnly = true;         // "jen nenulové položky"
    std::array<int, 3> sortBy{};     // field codes 1-8; anything else sorts by nothing
    std::array<int, 3> sumBy{};      // level 1 (innermost) to 3
    QString title;                   // blank for the form's own title
};

// "V políčku 1 a 2 je zadaná stejná položka\npro třídění - nepřípustné." and the like; empty when
// no two sort fields repeat.
QString repeated_sort_field(const SmallAssetPrintFilter& filter);

// The descriptions in the column header.
QString sort_description(const SmallAssetPrintFilter& filter);
QString sum_description(const SmallAssetPrintFilter& filter);
QString restriction_description(const SmallAssetPrintFilter& filter);

// An item placed in that month and year dates to the 15th (month 0 to January); one that cannot be
// dated (year 0, month above 12) is taken without a period and left out with one.
bool placed_within(const SmallAssetPrintFilter& filter, int month, int year, int firm_year);

// "A" up to 1 000 Kč, "B" up to 3 000 Kč, "C" above.
QString price_level(double price);

enum class SmallAssetPrintKind { Items, Summary };
report::Report small_asset_print_report(SmallAssetPrintKind kind, const SmallAssetPrintFilter& filter);
report::DataSources small_asset_print_sources(store::Database& assets_db, SmallAssetPrintKind kind,
                                              const SmallAssetPrintFilter& filter, const ledger::FirmSetup& firm,
                                              int year, const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::assets
