// The demonstration herd's depreciation plan and annual tax depreciation list against its cards.
#include "demo/demo_firm.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/prints/herd_depreciation_prints.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

double amount_of(const QVariant& text) {
    QString t = text.toString();
    if (t.startsWith(QStringLiteral("..."))) return 0;
    t.remove(QChar(' ')).remove(QChar(0x00a0)).replace(QChar(','), QChar('.'));
    return t.toDouble();
}

} // namespace

TEST(DemoHerdDepreciation, TheListsTotalsAreTheSumsOfTheCows) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    LivestockSession session;
    session.firm = "DEMO26";
    ASSERT_TRUE(open_livestock_firm(session, temp.file("root/data"), temp.file("root")).refusal.isEmpty());
    store::Database& db = session.database();
    const auto sum = [&db](const QString& what) {
        return db.scalar(QStringLiteral("SELECT ROUND(SUM(%1), 2) FROM Zvi_pol WHERE Kategorie = 103").arg(what)).toDouble();
    };
    QString months = "COALESCE(odpis_1, 0)";
    for (int m = 2; m <= 12; ++m) months += QStringLiteral(" + COALESCE(odpis_%1, 0)").arg(m);
    QString prices = "COALESCE(kcs_0, 0)";
    for (int m = 1; m <= 12; ++m) prices += QStringLiteral(" + COALESCE(kcs_%1, 0)").arg(m);

    const std::vector<HerdAnimal> animals = read_herd_animals(db, session.lists);
    EXPECT_EQ(int(animals.size()), db.scalar("SELECT COUNT(*) FROM Zvi_pol WHERE Kategorie = 103").toInt());
    // The cow sold in January is in the list with half its tax depreciation.
    const double removed_tax = db.scalar("SELECT Rocni_danovy_odpis FROM Zvi_pol WHERE Kategorie = 103 AND "
                                         "mesic_zuctovani_vyr > 0").toDouble();
    auto list = std::dynamic_pointer_cast<report::MemoryDataset>(
        herd_tax_list_sources(db, animals, session.lists, true).dataset("radky"));
    const QStringList f = list->field_names();
    const QVariantList total = list->row(list->size() - 1);
    const auto cell = [&](const char* name) { return amount_of(total.value(f.indexOf(QLatin1String(name)))); };
    EXPECT_EQ(total.value(f.indexOf("pocet")).toString(), QStringLiteral("počet  položek:  %1").arg(animals.size()));
    EXPECT_DOUBLE_EQ(cell("u1"), sum(prices));
    EXPECT_DOUBLE_EQ(cell("u2"), sum(months));
    EXPECT_DOUBLE_EQ(cell("u3"), sum("COALESCE(opravky_0, 0) + " + months));
    EXPECT_DOUBLE_EQ(cell("d1"), sum("Vstupni_cena_danova_11 + COALESCE(Povyseni, 0)"));
    EXPECT_DOUBLE_EQ(cell("d2"), sum("Rocni_danovy_odpis") - removed_tax / 2);

    // The plan's totals are the same months and tax.
    const report::DataSources plan = herd_depreciation_plan_sources(animals, false);
    EXPECT_DOUBLE_EQ(amount_of(plan.variable("celkem13")), sum(months));
    EXPECT_DOUBLE_EQ(amount_of(plan.variable("celkem14")), sum("Rocni_danovy_odpis") - removed_tax / 2);
    EXPECT_DOUBLE_EQ(amount_of(plan.variable("celkem15")), sum(months) - (sum("Rocni_danovy_odpis") - removed_tax / 2));
}
