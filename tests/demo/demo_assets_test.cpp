#include "assets/core/asset_session.h"
#include "assets/core/card/asset_card_checks.h"
#include "assets/core/posting/monthly_asset_posting.h"
#include "assets/core/depreciation/accounting_months.h"
#include "assets/core/firm/asset_firm_opening.h"
#include "assets/core/prints/stocktaking.h"
#include "demo/demo_firm.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

// The demonstration firm opens in the fixed-assets program with a register and small assets that
// the next issues' windows can work on.
TEST(DemoAssets, TwentyNineRegisterAssetsAndFortySmallAssetsInRoomsWithPersons) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    assets::AssetSession session;
    session.firm = "DEMO26";
    session.year = 2026;
    const assets::AssetOpening opening = assets::open_asset_firm(session, temp.file("root/data"), temp.file("root"));
    ASSERT_TRUE(opening.refusal.isEmpty()) << opening.refusal.toStdString();
    store::Database& db = session.database();

    // The breeding herd is the herd register's, not an asset of this one.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz").toInt(), 29);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz WHERE maj_ucet_su = 26").toInt(), 0);
    EXPECT_GE(db.scalar("SELECT COUNT(DISTINCT Odpisova_skupina) FROM Daz").toInt(), 4);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz WHERE Mesic_vyrazeni <> 0").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz WHERE Povyseni > 0 AND Rok_zvyseni_vstupni_ceny = 0").toInt(), 1);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Daz WHERE Rok_zarazeni = 2026").toInt(), 0);
    // The assets placed this year claim the law's first-year rates of their groups (income tax act
    // § 31(1): group 1 20 %, group 2 11 %, group 4 2,15 %), and no more.
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(Inv_cislo || ':' || Danove_procento, ' ') FROM (SELECT * FROM Daz WHERE "
                        "Rok_zarazeni = 2026 ORDER BY Inv_cislo)").toString(),
              "3001:11.0 3002:20.0 3003:2.15 3004:11.0");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(Rocni_danovy_odpis) FROM Daz WHERE Rok_zarazeni = 2026").toDouble(), 113515.0);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Daz WHERE Ktery_rok > 0").toInt(), 0);
    // Depreciation never takes an asset below nothing in a month it is held, as the card checks it;
    // a disposed asset's months end at its disposal.
    store::Query rows = db.query("SELECT * FROM Daz");
    int held_in_december = 0;
    while (rows.next()) {
        const int disposal = rows.value("Mesic_vyrazeni").toInt();
        const assets::AssetHolding holding{2026, rows.value("Rok_zarazeni").toInt(), rows.value("Mesic_zarazeni").toInt(),
                                           disposal == 0 ? std::nullopt : std::optional<int>(disposal)};
        assets::AccountingMonths months;
        for (int m = 1; m <= 12; ++m) {
            months.prices[m - 1] = rows.value(QStringLiteral("vst%1").arg(m)).toDouble();
            months.depreciation[m - 1] = rows.value(QStringLiteral("odpis%1").arg(m)).toDouble();
        }
        const QString number = rows.value("Inv_cislo").toString();
        EXPECT_EQ(assets::first_over_depreciated_month(holding, rows.value("Opravky_ucetni_11").toDouble(), months),
                  std::nullopt)
            << number.toStdString();
        if (disposal != 0) {
            EXPECT_EQ(months.prices[disposal - 1], 0) << number.toStdString();
        }
        if (assets::held_in_month(holding, 12) && months.prices[11] > 0) ++held_in_december;
    }
    EXPECT_EQ(held_in_december, 28);

    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Dhim").toInt(), 40);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Dhim d WHERE NOT EXISTS (SELECT 1 FROM Mistnost m WHERE m.Cislo = d.Mistnost) "
                        "OR NOT EXISTS (SELECT 1 FROM Osoby o WHERE o.Cislo = d.Osoba)")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Dhim_vyr").toInt(), 1);

    // The stocktaking list at June's end has every small asset and the register less what came later.
    assets::StocktakingLimits limits;
    limits.month = 6;
    const QList<assets::StocktakingLine> lines =
        assets::stocktaking_lines(db, 2026, limits, assets::StocktakingOrder::RoomKindNumber);
    EXPECT_EQ(lines.size(), 40 + 29 - 1 - 1);  // the asset placed in July, the one disposed of in May
}

// Every demonstration asset's card passes its checks against the demonstration ledger's outputs,
// and every month of the register posts into its journal, once.
TEST(DemoAssets, CardsPassTheirChecksAndEveryMonthPostsOnce) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    assets::AssetSession session;
    session.firm = "DEMO26";
    session.year = 2026;
    ASSERT_TRUE(assets::open_asset_firm(session, temp.file("root/data"), temp.file("root")).refusal.isEmpty());
    store::Database& db = session.database();

    const assets::AssetCardRules rules{2026, true, session.control.taxValues, session.outputLines};
    store::Query rows = db.query("SELECT Pocitadlo, Inv_cislo FROM Daz");
    while (rows.next())
        EXPECT_EQ(assets::asset_card_problems(assets::read_asset_card(db, rows.value(0).toLongLong()), rules), QStringList())
            << rows.value(1).toString().toStdString();

    for (int month = 1; month <= 12; ++month) {
        const assets::AssetPostingOutcome first = assets::post_asset_month(db, session.ledgerFolder, {month, 2026, 900 + month, false});
        ASSERT_TRUE(first.posted()) << month << ": " << first.result.message.toStdString() << " "
                                    << first.missingCodes.join(" ").toStdString();
        EXPECT_FALSE(first.result.row_ids.isEmpty()) << month;
        EXPECT_TRUE(assets::post_asset_month(db, session.ledgerFolder, {month, 2026, 900 + month, false}).result.row_ids.isEmpty())
            << month;
    }
}
