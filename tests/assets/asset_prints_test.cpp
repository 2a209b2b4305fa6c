#include "assets/core/prints/disposals_print.h"
#include "assets/core/prints/stocktaking.h"
#include "assets/core/small_assets/disposal_records.h"
#include "assets/core/small_assets/small_asset_list.h"
#include "assets/core/tables/asset_tables.h"
#include "assets_install.h"
#include "printed_text.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/report_document.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

void placed_asset(store::Database& db, const char* number, int placed_month, int placed_year, int disposed_month,
                    int room = 1) {
    QVariantHash row{{"Inv_cislo", number},     {"Nazev", QStringLiteral("Stroj %1").arg(number)},
                     {"Mesic_zarazeni", placed_month}, {"Rok_zarazeni", placed_year},
                     {"Mesic_vyrazeni", disposed_month}, {"Mistnost", room},
                     {"Ucetni_skupina", 22},    {"Opravky_ucetni_11", 20000}};
    for (int m = 1; m <= 12; ++m) {
        row.insert(QStringLiteral("vst%1").arg(m), 100000);
        row.insert(QStringLiteral("odpis%1").arg(m), 1000);
    }
    db.insert(register_table, row);
}

QStringList numbers_of(const QList<StocktakingLine>& lines) {
    QStringList out;
    for (const StocktakingLine& l : lines) out << l.number;
    return out;
}

} // namespace

TEST(Stocktaking, TheMonthDecidesWhichRegisterAssetsShowAndTheirValues) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    placed_asset(db, "A", 3, 2026, 0);
    placed_asset(db, "JULY", 7, 2026, 0);
    placed_asset(db, "GONE6", 1, 2020, 6);
    placed_asset(db, "GONE7", 1, 2020, 7);
    placed_asset(db, "OLDJULY", 7, 2019, 0);
    SmallAsset none;
    none.number = "S0";
    none.pieces = 1;
    const qint64 zero = save_small_asset(db, none);
    db.exec("UPDATE Dhim SET Kusy = 0 WHERE Pocitadlo = ?", {zero});
    SmallAsset later;
    later.number = "S1";
    later.pieces = 2;
    later.price = 500;
    later.month = 11;
    later.year = 2026;
    later.room = 1;
    save_small_asset(db, later);

    StocktakingLimits limits;
    limits.month = 6;
    const QList<StocktakingLine> lines = stocktaking_lines(db, 2026, limits, StocktakingOrder::RoomKindNumber);
    EXPECT_EQ(numbers_of(lines), QStringList({"A", "GONE7", "OLDJULY", "S1"}));
    EXPECT_DOUBLE_EQ(lines[0].inputPrice, 100000);
    EXPECT_DOUBLE_EQ(lines[0].depreciation, 26000);
    EXPECT_DOUBLE_EQ(lines[0].residual, 74000);
}

TEST(Stocktaking, PriceRangeOnlyForSmallAssetsAloneAndGroupCaptions) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    placed_asset(db, "A", 1, 2020, 0, 3);
    for (double price : {100.0, 5000.0}) {
        SmallAsset a;
        a.number = QString::number(price);
        a.pieces = 1;
        a.price = price;
        a.room = 9;
        save_small_asset(db, a);
    }
    save_code_entry(db, CodeListKind::Rooms, {0, 3, "Dílna"});
    StocktakingLimits limits;
    limits.priceTo = 1000;
    EXPECT_EQ(stocktaking_lines(db, 2026, limits, StocktakingOrder::RoomKindNumber).size(), 3);
    limits.registerAssets = false;
    EXPECT_EQ(numbers_of(stocktaking_lines(db, 2026, limits, StocktakingOrder::RoomKindNumber)), QStringList{"100"});

    limits = StocktakingLimits{};
    StocktakingPrint print;
    const QList<StocktakingLine> lines = stocktaking_lines(db, 2026, limits, StocktakingOrder::RoomKindNumber);
    const report::DataSources sources = stocktaking_sources(db, lines, print, limits, ledger::FirmSetup{}, 2026);
    const QString text = test::printed_text(stocktaking_report(print), sources);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Místnost 3  -  Dílna"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Místnost 9 není v seznamu")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Inventurní soupis majetku DM DDM")));

    print.order = StocktakingOrder::AccountNumber;
    const QString by_account = test::printed_text(
        stocktaking_report(print),
        stocktaking_sources(db, stocktaking_lines(db, 2026, limits, print.order), print, limits, ledger::FirmSetup{}, 2026));
    EXPECT_EQ(by_account.count("SUAU=neurčeno"), 1);
}

TEST(Stocktaking, SubtitleEndsOnTheMonthsLastDay) {
    EXPECT_EQ(stocktaking_subtitle(StocktakingKind::Stocktaking, 2, 2024),
              QString::fromUtf8("inventura dokladová / fyzická k 29.2.2024"));
    EXPECT_EQ(stocktaking_subtitle(StocktakingKind::RoomList, 2, 2026), "podle stavu k 28.2.2026");
    EXPECT_EQ(stocktaking_subtitle(StocktakingKind::RoomList, 6, 2026), "podle stavu k 30.6.2026");
}

TEST(DisposalsPrint, MonthsHaveTheirSumsAndTheReportItsTotal) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    DisposalRecord march{0, 0, 1, 0, 0, "1", "Židle", 2, 300, 600, 0, "rozbité", 3, ""};
    DisposalRecord may{0, 2, 1, 0, 0, "2", "Stůl", 1, 1250.5, 0, 77, "", 5, ""};
    save_disposal_record(db, march);
    save_disposal_record(db, may);
    const QString text = test::printed_text(disposals_report(), disposals_sources(db, ledger::FirmSetup{}, 2026));
    for (const char* expected : {"SOUPIS  VYŘAZENÉHO  DDM  v roce 2026", "březen 2026", "Celkem březen 2026:", "600,00",
                                 "Celkem květen 2026:", "1 250,50", "1 850,50", "rozbité", "77"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(czech_month_name(13), "???");
}
