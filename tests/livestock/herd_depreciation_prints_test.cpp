// The breeding herd's depreciation plan and annual tax depreciation list.
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/prints/herd_depreciation_prints.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock_folder.h"
#include "platform/report/dataset.h"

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

// Cows 103 (breeding herd, accounting group 1) and calves 101 (not depreciated).
struct Herd : test::LivestockFolder {
    Herd() {
        category(101, "Telata", ItemRecords);
        category(103, "Krávy", ItemRecordsWithAssets);
    }
    // One row: twelve months of `monthly`, tax group `tax_group` with `tax` for the year.
    void row(double number, int tax_group, double monthly, double tax, const QVariantHash& more = {}, int category = 103) {
        QVariantHash v{{"Kategorie", category}, {"Staj", 1}, {"Inv_cislo", number}, {"Ucetni_skupina", 1},
                       {"Danova_skupina", tax_group}, {"kcs_0", 12000}, {"opravky_0", 3000},
                       {"Vstupni_cena_danova_11", 12000}, {"Opravky_danove_11", 2000}, {"Rocni_danovy_odpis", tax},
                       {"Danove_procento", tax_group == 0 ? 0 : 20}, {"Ucetni_procento", 25}};
        for (int m = 1; m <= 12; ++m) v.insert(QStringLiteral("odpis_%1").arg(m), monthly);
        for (auto it = more.begin(); it != more.end(); ++it) v.insert(it.key(), it.value());
        db.insert(item_records_table, v);
    }
};

std::shared_ptr<report::MemoryDataset> rows_of(const report::DataSources& s, const char* name) {
    return std::dynamic_pointer_cast<report::MemoryDataset>(s.dataset(QLatin1String(name)));
}

} // namespace

TEST(HerdDepreciationPrints, AnimalsCountOnceWithTheirRealEntryAndRemovalAndTheHalvedTax) {
    Herd h;
    // Cow 1 moved in May: the old row closed by 98, the new opened by 48.
    h.row(1, 1, 100, 2400, {{"mesic_zuctovani_vyr", 5}, {"Pohyb_vyr", 98}});
    h.row(1, 1, 50, 2400, {{"mesic_zuctovani_zar", 5}, {"Pohyb_zar", 48}, {"Staj", 2}});
    h.row(2, 1, 100, 2400, {{"mesic_zuctovani_vyr", 7}, {"Pohyb_vyr", 51}});                              // sold
    h.row(3, 2, 100, 2400, {{"mesic_zuctovani_zar", 3}, {"mesic_zuctovani_vyr", 9}, {"Pohyb_vyr", 52}});  // both
    h.row(4, 0, 100, 1200, {{"mesic_zuctovani_vyr", 6}, {"Pohyb_vyr", 51}});  // no tax group: whole
    h.row(1, 0, 999, 999, {}, 101);                                           // a calf: not in the herd

    const std::vector<HerdAnimal> animals = read_herd_animals(h.db, h.lists);
    ASSERT_EQ(animals.size(), 4u);
    EXPECT_EQ(animals[0].entry_month, 0);
    EXPECT_EQ(animals[0].removal_month, 0);
    EXPECT_DOUBLE_EQ(animals[0].year_depreciation(), 1800);
    const double listed[] = {2400, 1200, 0, 1200};
    const int kinds[] = {1, 3, 4, 3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(listed_tax_depreciation(animals[i]), listed[i]) << i;
        EXPECT_EQ(herd_animal_kind(animals[i]), kinds[i]) << i;
    }

    // The plan by tax groups: group 0, 1 and 2 each with its months, total, tax and difference.
    const report::DataSources plan = herd_depreciation_plan_sources(animals, true);
    auto groups = rows_of(plan, "skupiny");
    ASSERT_EQ(groups->size(), 3);
    EXPECT_EQ(groups->row(1).value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(amount_of(groups->row(1).value(1)), 250);  // January of cows 1 and 2
    EXPECT_DOUBLE_EQ(amount_of(groups->row(1).value(13)), 3000);
    EXPECT_DOUBLE_EQ(amount_of(groups->row(1).value(14)), 3600);
    EXPECT_DOUBLE_EQ(amount_of(groups->row(1).value(15)), -600);
    EXPECT_DOUBLE_EQ(amount_of(plan.variable("celkem13")), 1800 + 1200 + 1200 + 1200);
    EXPECT_DOUBLE_EQ(amount_of(plan.variable("celkem14")), 2400 + 1200 + 0 + 1200);
    EXPECT_DOUBLE_EQ(amount_of(plan.variable("celkem15")), 5400 - 4800);
    EXPECT_EQ(amount_of(herd_depreciation_plan_sources({}, false).variable("celkem13")), 0);
}

TEST(HerdDepreciationPrints, TheTaxListSumsItsKindsAndLimitsByBoundValues) {
    Herd h;
    h.row(1, 1, 100, 2400);
    h.row(2, 1, 100, 2400, {{"mesic_zuctovani_vyr", 7}, {"Pohyb_vyr", 51}});
    h.row(3, 0, 100, 1000, {{"Danove_procento", 99}});
    h.row(3, 0, 0, 500, {{"Danove_procento", 99}}, 101);  // same number in another category: its tax counts too

    const std::vector<HerdAnimal> animals = read_herd_animals(h.db, h.lists);
    const report::DataSources list = herd_tax_list_sources(h.db, animals, h.lists, true);
    auto rows = rows_of(list, "radky");
    const QStringList f = rows->field_names();
    const auto cell = [&](int r, const char* name) { return rows->row(r).value(f.indexOf(QLatin1String(name))); };
    // Group 0: cow 3 and its sums (4 kinds + total); group 1: cows 1 and 2 and their sums; the whole list.
    ASSERT_EQ(rows->size(), 1 + 5 + 2 + 5 + 5);
    EXPECT_EQ(cell(0, "sazba2").toString(), "D=U");
    EXPECT_DOUBLE_EQ(amount_of(cell(0, "d2")), 1500);
    EXPECT_EQ(cell(0, "kategorie").toString(), "103 - Krávy");
    EXPECT_EQ(cell(7, "druh").toString(), "BYL  A  NENÍ");
    EXPECT_DOUBLE_EQ(amount_of(cell(7, "d2")), 1200);
    EXPECT_DOUBLE_EQ(amount_of(cell(7, "d3")), 3200);
    const int total = rows->size() - 1;
    EXPECT_EQ(cell(total, "pocet").toString(), "počet  položek:  3");
    EXPECT_DOUBLE_EQ(amount_of(cell(total, "u1")), 36000);
    EXPECT_DOUBLE_EQ(amount_of(cell(total, "u2")), 3600);
    EXPECT_DOUBLE_EQ(amount_of(cell(total, "d2")), 2400 + 1200 + 1500);

    // A removal-month limit leaves out the cows still in the herd.
    TaxListLimits removed;
    removed.month_from = 1;
    EXPECT_EQ(read_herd_animals(h.db, h.lists, removed).size(), 1u);
    EXPECT_EQ(tax_list_limits_text(removed), "OMEZENÍ: měsíc vyřazení  1  -  12");
    EXPECT_EQ(tax_list_limits_text({}), "BEZ  OMEZENÍ");
    TaxListLimits cows;
    cows.category_from = cows.category_to = 103;
    cows.movement_to = 60;
    EXPECT_EQ(read_herd_animals(h.db, h.lists, cows).size(), 1u);
    EXPECT_EQ(tax_list_limits_text(cows), "OMEZENÍ: kategorie  103  -  103     pohyb vyřazení  1  -  60");
}

TEST(HerdDepreciationPrints, LimitsThatCannotBeNameTheirEdit) {
    struct Case {
        TaxListLimits limits;
        const char* message;
        int edit;
    };
    const Case cases[] = {
        {{5, 4, 1, 99, 0, 12}, "Zadali jste chybný interval u kategorie.", 1},
        {{1, 999, 60, 50, 0, 12}, "Zadali jste chybný interval u pohybů vyřazení.", 3},
        {{1, 999, 1, 99, 13, 12}, "Zadali jste chybný měsíc vyřazení.", 5},
        {{1, 999, 1, 99, 0, 13}, "Zadali jste chybný měsíc vyřazení.", 6},
        {{1, 999, 1, 99, 8, 3}, "Zadali jste chybný interval pro období vyřazení.", 5},
        {{}, "", 0},
    };
    for (const Case& c : cases) {
        const LimitsFault fault = tax_list_limits_fault(c.limits);
        EXPECT_EQ(fault.message, QString::fromUtf8(c.message));
        EXPECT_EQ(fault.edit, c.edit);
    }
    EXPECT_EQ(herd_tax_percent_text(0, 2, 3), "2/3");
    EXPECT_EQ(herd_tax_percent_text(0, 0, 0), "nesled.");
    EXPECT_EQ(herd_tax_percent_text(70, 1, 0), "???");
}
