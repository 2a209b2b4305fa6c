#include "platform/store/database.h"
#include "demo/demo_firm.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

// The demonstration firm opens in the stock program and holds a month of valued movements.
TEST(DemoStore, FiftyCardsWithAMonthOfReceiptsAndIssuesMatchingTheirCards) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString firm = temp.file("root/data/DEMO26");
    EXPECT_TRUE(stock::missing_ledger_files_message(firm + "/Ucet", stock::local_ledger_files()).isEmpty());

    store::Database db(firm + "/Zudodo");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM cenik").toInt(), 50);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Pohyby WHERE pohyb < 50 AND ucetni_obdobi = 1").toInt(), 50);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Pohyby WHERE pohyb >= 50 AND ucetni_obdobi = 1").toInt(), 50);
    // Each card stands where its opening state and its movements take it, its last movement's state.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM cenik c WHERE ABS(c.Kcs_celkem - (SELECT p.stav_Kc FROM Pohyby p "
                        "WHERE p.Nomenklatura = c.Nomenklatura ORDER BY p.datum DESC, p.Pocitadlo DESC LIMIT 1)) > 0.004 "
                        "OR c.mnozstvi <= 0")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM cenik c WHERE c.Kcs_celkem - (SELECT TOTAL(p.celkem_Kc) FROM Pohyby p "
                        "WHERE p.Nomenklatura = c.Nomenklatura) < 0.005")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM druh_poh").toInt(), 6);
    // Every purchase names its supplier and every sale its customer with the address book's lines,
    // so the delivery note's "Odběratel:" and the documents' addresses are filled; feed is the
    // farm's own production.
    ASSERT_GT(db.scalar("SELECT COUNT(*) FROM Pohyby WHERE Odberatel > 0").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pohyby WHERE (pohyb = 10 OR Odberatel > 0) AND COALESCE(adr1, '') = ''")
                  .toInt(),
              0);
    store::Database ledger(firm + "/Ucet");
    EXPECT_EQ(db.scalar("SELECT adr1 FROM Pohyby WHERE Odberatel = 10 LIMIT 1").toString(),
              ledger.scalar("SELECT Radek1 FROM Adresy WHERE Cislo = 10").toString());
}
