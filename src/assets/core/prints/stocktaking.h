#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <optional>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::assets {

// What "Inventurní soupis a místní seznam" takes: the state at the end of `month` of the firm's year.
struct StocktakingLimits {
    int month = 12;
    bool registerAssets = true;  // "dlouhodobý"
    bool smallAssets = true;     // "drobný dlouhodobý"
    int roomFrom = 0, roomTo = 999999;
    std::optional<int> centre;
    int suFrom = -1, suTo = 999, auFrom = -1, auTo = 999;
    // Small assets by price; used only while small assets alone are chosen.
    double priceFrom = 0, priceTo = 99999999.99;
};

enum class StocktakingOrder { RoomKindNumber, RoomKindGroup, GroupNumber, AccountNumber };
QStringList stocktaking_order_captions();

enum class StocktakingKind { Stocktaking, RoomList };

// One asset of the list: a register asset (kind 1) with its values at the month's end, or a small
// asset (kind 2) with its pieces, price and total.
struct StocktakingLine {
    int kind = 1;
    int room = 0;
    QString account;  // SU and AU, three digits each; "000000" for small assets
    int centre = 0;
    int group = 0;    // accounting group of a register asset, group of a small asset
    QString number;
    QString name;
    double inputPrice = 0, residual = 0, depreciation = 0;  // register assets
    int pieces = 0;
    double price = 0, total = 0;                            // small assets
    int yearPlaced = 0;
    int accountSu = 0, accountAu = 0;
};

// The chosen assets in the chosen order. Register assets placed later in the firm's year or
// disposed of by the month's end are left out; small assets without pieces never show.
QList<StocktakingLine> stocktaking_lines(store::Database& assets_db, int year, const StocktakingLimits& limits,
                                         StocktakingOrder order);

// "inventura dokladová / fyzická k 31.1.2026" or "podle stavu k 29.2.2024"; February has 29 days
// in a year divisible by four.
QString stocktaking_subtitle(StocktakingKind kind, int month, int year);
QString stocktaking_title(StocktakingKind kind, const StocktakingLimits& limits);

struct StocktakingPrint {
    StocktakingKind kind = StocktakingKind::Stocktaking;
    StocktakingOrder order = StocktakingOrder::RoomKindNumber;
    bool newPagePerGroup = false;
    QString placeAndDate;  // "Kde a kdy"
};
report::Report stocktaking_report(const StocktakingPrint& print);
report::DataSources stocktaking_sources(store::Database& assets_db, const QList<StocktakingLine>& lines,
                                        const StocktakingPrint& print, const StocktakingLimits& limits,
                                        const ledger::FirmSetup& firm, int year,
                                        const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::assets
