// The demonstration herd carried into 2027 after the ledger's year-end.
#include "demo/demo_firm.h"
#include "demo_ledger_year_end.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/year_end/livestock_year_end.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(DemoLivestockYearEnd, TheHerdGoesOnIn2027FromItsValuesAtTheEndOf2026) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString data = temp.file("root/data");
    livestock::LivestockSession session;
    session.firm = "DEMO26";
    ASSERT_TRUE(livestock::open_livestock_firm(session, data, temp.file("root")).refusal.isEmpty());
    const livestock::LivestockYearEndRequest request{data, "DEMO26", session.livestockFolder, 2026, {}, temp.file("root")};
    const auto ignore = [](const QString&) {};
    EXPECT_TRUE(livestock::carry_livestock_into_next_year(request, session.lists, ignore).ledger_missing);

    ASSERT_EQ(test::carry_demo_ledger_into_2027(data), QString());

    QStringList steps;
    const livestock::LivestockYearEndResult result = livestock::carry_livestock_into_next_year(
        request, session.lists, [&steps](const QString& s) { steps << s; });
    EXPECT_EQ(steps.last(), "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.");

    store::Database& before = session.database();
    const QString present = "COALESCE(mesic_zuctovani_vyr, 0) = 0";
    EXPECT_EQ(result.animals, before.scalar("SELECT COUNT(*) FROM Zvi_pol WHERE " + present).toInt());
    // The sow bought and the cow sold in January are in the closing stock.
    EXPECT_EQ(before.scalar("SELECT COUNT(*) FROM Zvi_pol WHERE Kategorie = 103 AND " + present).toInt(), 69);

    livestock::LivestockSession next;
    next.firm = "DEMO27";
    ASSERT_TRUE(livestock::open_livestock_firm(next, data, temp.file("root")).refusal.isEmpty());
    EXPECT_EQ(next.year, 2027);
    store::Database& after = next.database();
    const auto total = [](store::Database& db, const QString& sql) { return db.scalar(sql).toDouble(); };
    EXPECT_DOUBLE_EQ(total(after, "SELECT SUM(Ksp) FROM Zvi_hrom WHERE Kategorie = 202"),
                     total(before, "SELECT SUM(Ksp) FROM Zvi_hrom WHERE Kategorie = 202"));
    EXPECT_DOUBLE_EQ(total(after, "SELECT ROUND(SUM(Kcsp), 2) FROM Zvi_hrom"),
                     total(before, "SELECT ROUND(SUM(Kcsp), 2) FROM Zvi_hrom"));
    EXPECT_EQ(next.lists.categories().size(), session.lists.categories().size());

    // Each cow as the rules give it: 2026's depreciation joins what was written off, the further
    // years' rate of the category's 25 % stays 25 %, and the months never exceed what is left.
    store::Query cows = before.query("SELECT * FROM Zvi_pol WHERE Kategorie = 103 AND " + present + " ORDER BY Pocitadlo");
    int checked = 0;
    while (cows.next()) {
        const store::Record old = cows.record();
        store::Query q = after.query("SELECT * FROM Zvi_pol WHERE Inv_cislo = ?", {old.value("Inv_cislo")});
        ASSERT_TRUE(q.next());
        const store::Record carried = q.record();
        double written = old.number("opravky_0"), months = 0;
        for (int m = 1; m <= 12; ++m) written += old.number(QStringLiteral("odpis_%1").arg(m));
        for (int m = 1; m <= 12; ++m) {
            const double month = carried.number(QStringLiteral("odpis_%1").arg(m));
            EXPECT_GE(month, 0);
            months += month;
        }
        const double value = old.number("kcs_0");
        EXPECT_DOUBLE_EQ(carried.number("kcs_0"), value);
        EXPECT_DOUBLE_EQ(carried.number("opravky_0"), written);
        EXPECT_DOUBLE_EQ(months, std::min(std::trunc(value / 100 * old.number("Ucetni_procento") + 0.999), value - written));
        EXPECT_DOUBLE_EQ(carried.number("Opravky_danove_11"),
                         old.number("Opravky_danove_11") + old.number("Rocni_danovy_odpis"));
        EXPECT_LE(carried.number("Opravky_danove_11") + carried.number("Rocni_danovy_odpis"),
                  carried.number("Vstupni_cena_danova_11") + 0.001);
        EXPECT_EQ(carried.text("Radek1"), old.text("Radek1"));
        ++checked;
    }
    EXPECT_EQ(checked, 69);
}
