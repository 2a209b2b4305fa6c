#include "service/core/charts/chart_from_model.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace morvel::service;

namespace {

using Edits = std::array<QString, cost_centre_slot_count>;

} // namespace

TEST(ChartFromModel, CostCentreSlots) {
    struct Case {
        Edits edits;
        CostCentreSlots expected;
    };
    const Case cases[] = {
        {{"", "", "", "", "", ""}, {0, -1, -1, -1, -1, -1}},
        {{" ", "", "  ", "", "", ""}, {0, -1, -1, -1, -1, -1}},
        {{"", "3", "", "", "7", ""}, {3, 7, -1, -1, -1, -1}},
        {{"0", "", "", "", "", ""}, {0, -1, -1, -1, -1, -1}},
        {{"", "", "", "", "", "0"}, {0, -1, -1, -1, -1, -1}},
        {{"12", "5", "", "0", "", "99"}, {12, 5, 0, 99, -1, -1}},
        {{"1", "2", "3", "4", "5", "6"}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dopln_strediska(c.edits), c.expected) << c.edits[0].toStdString();
}

TEST(ChartFromModel, EveryModelRowBecomesASyntheticAccount) {
    for (ChartKind kind : {ChartKind::Business, ChartKind::Contributory}) {
        const auto model = model_chart_accounts(kind);
        const auto chart = chart_from_model(model, Dopln_strediska({"", "3", "", "", "7", ""}), {});
        ASSERT_EQ(chart.size(), model.size());
        EXPECT_EQ(chart.size(), kind == ChartKind::Business ? 227u : 228u);
        for (std::size_t i = 0; i < chart.size(); ++i) {
            const ChartAccount& c = chart[i];
            EXPECT_EQ(c.Su, model[i].Su);
            EXPECT_EQ(c.Au, 0);
            EXPECT_EQ(c.Nazev, model[i].Nazev);
            EXPECT_EQ(c.Aktivni, model[i].Aktivni);
            EXPECT_EQ(c.Priznani, model[i].Priznani);
            EXPECT_EQ(c.St, (std::array<int, 10>{3, 7, -1, -1, -1, -1, -1, -1, -1, -1}));
            EXPECT_EQ(c.Stod, -1);
            EXPECT_EQ(c.Stdo, -1);
        }
    }
}

// The entry reads the kind of supply from the VAT account's analytic account: each rate gets its
// domestic one and the four of the self-assessed kinds, right under 343, as 343 is classed.
TEST(ChartFromModel, VatAccountGetsTheAnalyticsOfEachRateAndKindOfSupply) {
    for (ChartKind kind : {ChartKind::Business, ChartKind::Contributory}) {
        const auto model = model_chart_accounts(kind);
        const auto chart = chart_from_model(model, Dopln_strediska({"4"}), {21, 12, 0});
        ASSERT_EQ(chart.size(), model.size() + 10);
        const auto vat = std::find_if(chart.begin(), chart.end(), [](const ChartAccount& c) { return c.Su == 343; });
        ASSERT_NE(vat, chart.end());
        QList<int> analytics;
        for (auto it = vat + 1; it != chart.end() && it->Su == 343; ++it) {
            analytics << it->Au;
            EXPECT_EQ(it->Aktivni, vat->Aktivni);
            EXPECT_EQ(it->Priznani, vat->Priznani);
            EXPECT_EQ(it->St, vat->St);
        }
        EXPECT_EQ(analytics, (QList<int>{21, 121, 221, 321, 421, 12, 112, 212, 312, 412}));
        EXPECT_EQ((vat + 2)->Nazev, QStringLiteral("DPH 21 % pořízení zboží z EU"));
        EXPECT_EQ((vat + 5)->Nazev, QStringLiteral("DPH 21 % přenesená povinnost"));
    }
    // A rate with decimals cannot be an analytic account; a rate given twice is listed once.
    const auto chart = chart_from_model({{343, "DPH", "ZUS", "NE "}}, Dopln_strediska({}), {21, 10.5, 21});
    ASSERT_EQ(chart.size(), 6u);
    EXPECT_EQ(chart[5].Au, 421);
}

TEST(ChartFromModel, BlankEditsPermitCostCentreZero) {
    const auto chart = chart_from_model({{211, "Pokladna", "AKT", "NE "}}, Dopln_strediska({}), {21, 12, 0});
    ASSERT_EQ(chart.size(), 1u);
    const QVariantList expected{211, 0,  "Pokladna", "AKT", "NE ", 0,  -1, -1, -1,
                                -1,  -1, -1,         -1,    -1,    -1, -1, -1};
    EXPECT_EQ(chart[0].values(), expected);
    EXPECT_EQ(chart[0].values().size() + 1, osnova_layout().fields.size());
}

TEST(ChartFromModel, OsnovaLayout) {
    const TableLayout t = osnova_layout();
    EXPECT_EQ(t.fileName, "Osnova.db");
    QStringList names;
    for (const FieldLayout& f : t.fields)
        names << f.name;
    EXPECT_EQ(names, QStringList({"Pocitadlo", "Su", "Au", "Nazev", "Aktivni", "Priznani", "St1", "St2",
                                  "St3", "St4", "St5", "St6", "St7", "St8", "St9", "St10", "Stod", "Stdo"}));
    EXPECT_EQ(t.fields[0].kind, FieldKind::AutoInc);
    EXPECT_EQ(t.fields[3], (FieldLayout{"Nazev", FieldKind::Text, 40}));
    EXPECT_EQ(t.fields[17].kind, FieldKind::SmallInt);
    ASSERT_EQ(t.indexes.size(), 2);
    EXPECT_EQ(t.indexes[0].name, "Index1");
    EXPECT_TRUE(t.indexes[0].primary);
    EXPECT_EQ(t.indexes[1].name, "By_Ucet");
    EXPECT_EQ(t.indexes[1].fields, QStringList({"Su", "Au", "Pocitadlo"}));
    EXPECT_TRUE(t.indexes[1].caseInsensitive);
}

TEST(ChartFromModel, MissingModelMessages) {
    EXPECT_EQ(
        missing_model_message(ChartKind::Business),
        QStringLiteral("Soubor \"uc_VZOR_HOS.DB\" (vzorová účtová osnova pro hospodářské organizace)\r\n"
                       "nebyl nalezen.\r\n\r\nÚčtovou osnovu proto nelze založit."));
    EXPECT_EQ(
        missing_model_message(ChartKind::Contributory),
        QStringLiteral("Soubor \"uc_VZOR_PRI.DB\" (vzorová účtová osnova pro příspěvkové organizace)\r\n"
                       "nebyl nalezen.\r\n\r\nÚčtovou osnovu proto nelze založit."));
}
