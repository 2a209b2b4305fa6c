// The demonstration ledger opens the year with the balances its registers hold at 1 January.
#include "demo/demo_firm.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

namespace {

double opening_balance(store::Database& ledger, const QString& accounts) {
    return ledger.scalar(QStringLiteral("SELECT ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) FROM Uctovano WHERE "
                                        "Mesic_zuctovani = 0 AND %1").arg(accounts))
        .toDouble();
}

} // namespace

TEST(DemoOpeningBalances, TheLedgersAssetAndHerdAccountsOpenAsTheRegistersHoldThem) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString firm = temp.file("root/data/DEMO26");
    store::Database ledger(firm + "/Ucet");
    store::Database assets(firm + "/Inv_maj");
    store::Database herd(firm + "/Zodoziv");

    // Every asset held at 1 January at its price, the breeding herd of the livestock register beside
    // the asset register's on 026; the accumulated depreciation on 081 (buildings) or 082 (movables).
    const auto register_sum = [&](const QString& what, const QString& where) {
        return assets.scalar(QStringLiteral("SELECT ROUND(TOTAL(%1), 2) FROM Daz WHERE Rok_zarazeni < 2026 AND %2")
                                 .arg(what, where))
            .toDouble();
    };
    for (int su : {21, 22, 26}) {
        SCOPED_TRACE(su);
        EXPECT_DOUBLE_EQ(opening_balance(ledger, QStringLiteral("Su = %1").arg(su)),
                         register_sum("Vstupni_cena_ucetni_11", QStringLiteral("maj_ucet_su = %1").arg(su)) +
                             (su == 26 ? herd.scalar("SELECT ROUND(TOTAL(kcs_0 + COALESCE(koruny_0, 0)), 2) FROM Zvi_pol "
                                                     "WHERE Kategorie = 103 AND COALESCE(mesic_zuctovani_zar, 0) = 0")
                                             .toDouble()
                                       : 0.0));
    }
    EXPECT_GT(opening_balance(ledger, "Su = 22"), 20e6);
    EXPECT_DOUBLE_EQ(-opening_balance(ledger, "Su = 81"), register_sum("COALESCE(Opravky_ucetni_11, 0)", "Ucetni_skupina BETWEEN 11 AND 13"));
    EXPECT_DOUBLE_EQ(-opening_balance(ledger, "Su = 82"), register_sum("COALESCE(Opravky_ucetni_11, 0)", "Ucetni_skupina BETWEEN 21 AND 26"));
    // The breeding herd's accumulated depreciation, and the young stock and pigs on 124 by category.
    EXPECT_DOUBLE_EQ(-opening_balance(ledger, "Su = 86 AND Au = 3"),
                     herd.scalar("SELECT ROUND(TOTAL(opravky_0), 2) FROM Zvi_pol WHERE Kategorie = 103 AND "
                                 "COALESCE(mesic_zuctovani_zar, 0) = 0").toDouble());
    const double young = herd.scalar("SELECT ROUND(TOTAL(COALESCE(koruny_0, 0) + COALESCE(kcs_0, 0)), 2) FROM Zvi_pol WHERE "
                                     "Kategorie <> 103 AND COALESCE(mesic_zuctovani_zar, 0) = 0").toDouble() +
                         herd.scalar("SELECT ROUND(TOTAL(Kcsp), 2) FROM Zvi_hrom WHERE COALESCE(mesic_zuctovani, 0) = 0").toDouble();
    EXPECT_GT(young, 0);
    EXPECT_DOUBLE_EQ(opening_balance(ledger, "Su = 124"), young);
    // The opening balances still agree on both sides, 701 closed on equity.
    EXPECT_DOUBLE_EQ(opening_balance(ledger, "1 = 1"), 0.0);
    EXPECT_DOUBLE_EQ(opening_balance(ledger, "Su = 701"), 0.0);
}
