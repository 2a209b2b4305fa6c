/*
 * Checks the printed lists of small assets, from the filter to the finished text. The description,
 * period and price-level functions are called directly on a filter. The report test instead stores
 * lines in Dhim, builds the report and its data sources from the same kind and filter, and lays
 * them out with printed_text. As the texts come back joined by "|", neighbouring fields can be
 * matched as one string.
 */
#include "assets/core/prints/small_asset_prints.h"
#include "assets/core/small_assets/small_asset.h"
#include "assets_install.h"
#include "printed_text.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/report_document.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// save_small_asset refuses a line without pieces, so a zero is first saved as 1 and then written
// straight into Kusy and Celkem.
void line_item(store::Database& db, const char* number, int centre, int room, int group, int pieces, double price) {
    SmallAsset a;
    a.number = number;
    a.name = QStringLiteral("Věc %1").arg(number);
    a.centre = centre;
    a.room = room;
    a.group = group;
    a.pieces = qMax(pieces, 1);
    a.price = price;
    a.month = 3;
    a.year = 2024;
    const qint64 row = save_small_asset(db, a);
    // A line whose every piece was disposed of.
    if (pieces == 0) db.exec("UPDATE Dhim SET Kusy = 0, Celkem = 0 WHERE Pocitadlo = ?", {row});
}

} // namespace

TEST(SmallAssetPrints, DescriptionsOfSortSumsAndRestrictions) {
    SmallAssetPrintFilter f;
    // nonZeroOnly is on in a fresh filter, so even an untouched one prints as restricted.
    EXPECT_EQ(restriction_description(f), QString::fromUtf8("OMEZENÍ:  jen nenulové položky"));
    EXPECT_EQ(sort_description(f), QString::fromUtf8("NETŘÍDĚNO"));
    EXPECT_EQ(sum_description(f), QString::fromUtf8("BEZ  SOUČTŮ"));
    f.nonZeroOnly = false;
    EXPECT_EQ(restriction_description(f), QString::fromUtf8("BEZ  OMEZENÍ"));
    // Setting one end of a range prints both: the centre runs on to 99 and the price starts at
    // 0,00.
    f.centreFrom = 3;
    f.priceTo = 1500;
    EXPECT_EQ(restriction_description(f), QString::fromUtf8("OMEZENÍ:  středisko 3 až 99,  cena 0,00 až 1 500,00"));
    // Each slot holds a field number, and 0 leaves the slot unused. Unused slots are skipped
    // wherever they stand, so {4, 0, 8} prints two names with a single separator.
    f.sortBy = {7, 1, 0};
    f.sumBy = {4, 0, 8};
    EXPECT_EQ(sort_description(f), QString::fromUtf8("TŘÍDĚNO:  cena  -  středisko"));
    EXPECT_EQ(sum_description(f), QString::fromUtf8("SOUČTY  ZA:  skupina  -  Kč celkem"));
    // The message names slots counted from 1, not field numbers: {1, 3, 3} is reported as slots 2
    // and 3.
    f.sortBy = {2, 2, 0};
    EXPECT_EQ(repeated_sort_field(f), QString::fromUtf8("V políčku 1 a 2 je zadaná stejná položka\npro třídění - nepřípustné."));
    f.sortBy = {1, 3, 3};
    EXPECT_TRUE(repeated_sort_field(f).startsWith(QString::fromUtf8("V políčku 2 a 3")));
}

// Both end months belong to the period. Once a period is set, a line with year 0 or month 13 falls
// outside it.
TEST(SmallAssetPrints, PeriodAndPriceLevels) {
    SmallAssetPrintFilter f;
    EXPECT_TRUE(placed_within(f, 0, 0, 2026));  // cannot be dated, but no period asked
    f.fromMonth = 3;
    f.fromYear = 2024;
    f.toMonth = 6;
    f.toYear = 2024;
    EXPECT_TRUE(placed_within(f, 3, 2024, 2026));
    EXPECT_TRUE(placed_within(f, 6, 2024, 2026));
    EXPECT_FALSE(placed_within(f, 2, 2024, 2026));
    EXPECT_FALSE(placed_within(f, 0, 0, 2026));
    EXPECT_FALSE(placed_within(f, 13, 2024, 2026));
    f.fromMonth = 1;
    EXPECT_TRUE(placed_within(f, 0, 2024, 2026));  // month 0 is January
    // The upper bound of a level belongs to it: 3000 is still B, and 3000.01 is C.
    const std::pair<double, const char*> levels[] = {{1000, "A"}, {1000.01, "B"}, {3000, "B"}, {3000.01, "C"}};
    for (const auto& [price, level] : levels) EXPECT_EQ(price_level(price), level) << price;
}

TEST(SmallAssetPrints, ItemListSumsPerGroupAndPriceLevelAndSummaryCountsPerLevel) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    line_item(db, "1", 1, 10, 28, 2, 500);
    line_item(db, "2", 1, 11, 28, 1, 2500);
    line_item(db, "3", 2, 10, 5, 1, 4000);
    line_item(db, "4", 2, 10, 5, 0, 100);  // no pieces left

    SmallAssetPrintFilter f;
    // Sorting by field 4 first keeps the lines of a group together, so groups 5 and 28 get one sum
    // each.
    f.sortBy = {4, 7, 0};
    f.sumBy = {4, 0, 0};
    QString text = test::printed_text(small_asset_print_report(SmallAssetPrintKind::Items, f),
                                small_asset_print_sources(db, SmallAssetPrintKind::Items, f, ledger::FirmSetup{}, 2026));
    EXPECT_EQ(text.count(QString::fromUtf8("Součet za skupinu:")), 2);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Celkem za cenovou hladinu 0 Kč až 1000 Kč")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Celkem za cenovou hladinu 3001 Kč a více")));
    EXPECT_TRUE(text.contains("7 500,00")) << text.toStdString();  // 1 000 + 2 500 + 4 000
    EXPECT_FALSE(text.contains(QString::fromUtf8("Věc 4")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("POLOŽKOVÝ  SOUPIS  DDM")));

    SmallAssetPrintFilter s;
    // The lines are sorted by centre and then room, while the sums are named from the inner level
    // outwards. Room 10 occurs in both centres, and its 1 000,00 in centre 1 must not merge with
    // the 4 000,00 in centre 2.
    s.sortBy = {1, 2, 0};
    s.sumBy = {2, 1, 0};
    s.title = "Po střediscích";
    text = test::printed_text(small_asset_print_report(SmallAssetPrintKind::Summary, s),
                        small_asset_print_sources(db, SmallAssetPrintKind::Summary, s, ledger::FirmSetup{}, 2026));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Po střediscích")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("Věc 1")));  // no detail lines in a summary
    // Centre 1: rooms 10 and 11, one item each; centre 2: room 10 with one item; the whole: three.
    EXPECT_TRUE(text.contains("|1|1 000,00|1|10|")) << text.toStdString();
    EXPECT_TRUE(text.contains("|2|3 500,00|1|")) << text.toStdString();
    EXPECT_TRUE(text.contains("|3|7 500,00|")) << text.toStdString();
}
