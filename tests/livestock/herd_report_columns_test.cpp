// The herd reports read only the columns they need; these tests hold them to what the whole rows
// give, on a herd of odd rows: empty months, corrections, value increases, removals in the month
// and at the year's edge, whole ear tags, texts where numbers are kept.
#include "livestock/core/reports/animal_journal.h"
#include "livestock/core/reports/item_lists.h"
#include "livestock/core/reports/movement_statistics.h"
#include "livestock/core/values/animal_values.h"
#include "livestock_herd.h"
#include "platform/store/record.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace morvel;
using namespace morvel::livestock;

namespace {

struct OddHerd : test::LivestockHerd {
    OddHerd() {
        for (int i = 0; i < 60; ++i) {
            const int category = i % 3 == 0 ? 101 : i % 3 == 1 ? 103 : 104;
            QVariantHash row{{"Kategorie", category}, {"Staj", 1 + i % 2}, {"Inv_cislo", 320061300000.0 + i * 7},
                             {"Text_zar", QStringLiteral("zař %1").arg(i)}, {"Text_vyr", QStringLiteral("vyř %1").arg(i)},
                             {"Ucetni_skupina", i % 4}, {"Odpisova_skupina", i % 5}, {"Skp", "01.21"},
                             {"Ucetni_procento", 12.5 * (i % 3)}, {"Danova_skupina", i % 2 + 1}, {"Danove_procento", 20},
                             {"Ktery_rok", i % 3}, {"Vstupni_cena_danova_11", i % 4 ? 10000.0 + i : 0.0},
                             {"Opravky_danove_11", 100.5 * i}, {"Rocni_danovy_odpis", 33.33 * i}};
            if (i % 7) row.insert("kg_0", 100 + i);
            if (i % 5) row.insert("koruny_0", 1000.25 * i);
            if (category == 103) row.insert("kcs_0", 20000.0 + i), row.insert("opravky_0", 50.0 * i);
            if (i % 6 == 0) row.insert("Radek1", QStringLiteral("Datum původního zařazení do stáda: 0%1/2019").arg(1 + i % 9));
            if (i % 8 == 0) row.insert("Datum_narozeni", "2025-11-02");
            for (int m = 1; m <= 12; ++m) {
                if ((i + m) % 3) row.insert(QStringLiteral("kg_%1").arg(m), (i * m) % 17);
                if ((i + m) % 4 == 0) row.insert(QStringLiteral("kg_kor_%1").arg(m), -(m % 3));
                if ((i + m) % 2) row.insert(QStringLiteral("Koruny_%1").arg(m), 40.1 * ((i * m) % 13));
                if ((i + m) % 5 == 0) row.insert(QStringLiteral("Koruny_kor_%1").arg(m), -12.5);
                if (category == 103 && (i + m) % 4 == 1) row.insert(QStringLiteral("kcs_%1").arg(m), 300.0 + m);
                if (category == 103) row.insert(QStringLiteral("odpis_%1").arg(m), 55.55 + i);
                row.insert(QStringLiteral("Doklad_%1").arg(m), 700 + m);
            }
            if (i % 4 == 1) {
                const int month = 1 + i % 12;
                row.insert("mesic_zuctovani_zar", month);
                row.insert("Pohyb_zar", 2);
                row.insert("Doklad_zar", 40 + i);
                row.insert("Datum_zarazeni", QStringLiteral("2026-%1-07").arg(month, 2, 10, QLatin1Char('0')));
            }
            if (i % 5 == 2) {
                const int month = 1 + (i * 5) % 12;
                row.insert("mesic_zuctovani_vyr", month);
                row.insert("Pohyb_vyr", 51);
                row.insert("Doklad_vyr", 90 + i);
                row.insert("Datum_vyrazeni", QStringLiteral("2026-%1-21").arg(month, 2, 10, QLatin1Char('0')));
            }
            db.insert("Zvi_pol", row);
        }
    }

    // The whole rows, read as the reports read them before.
    QList<store::Record> whole_rows(const QString& order = QStringLiteral("Pocitadlo")) {
        QList<store::Record> rows;
        store::Query q = db.query(QStringLiteral("SELECT * FROM Zvi_pol ORDER BY %1").arg(order));
        while (q.next()) rows << q.record();
        return rows;
    }
};

} // namespace

TEST(LivestockHerdReportColumns, ItemListsAgreeWithTheWholeRows) {
    OddHerd h;
    for (int month : {1, 6, 12}) {
        const QList<ItemListAnimal> list = item_list_animals(h.db, {}, month, ItemListOrder::CategoryStable);
        QList<ItemListAnimal> expected;
        for (const store::Record& r : h.whole_rows("Kategorie, Staj, Inv_cislo")) {
            const int in = r.integer("mesic_zuctovani_zar"), out = r.integer("mesic_zuctovani_vyr");
            if (in > month || (out != 0 && out <= month)) continue;
            const AnimalValues at = animal_values(r, month);
            ItemListAnimal a;
            a.number = std::llround(r.number("Inv_cislo"));
            a.kg = at.kg;
            a.value = at.crowns + at.asset_value;
            a.accumulated = at.accumulated;
            a.year_depreciation = at.accumulated - r.number("opravky_0");
            a.month_depreciation = r.number(QStringLiteral("odpis_%1").arg(month));
            a.tax_price = r.number("Vstupni_cena_danova_11");
            a.herd_entry = r.text("Radek1").mid(35, 7);
            a.birth = r.date("Datum_narozeni");
            expected << a;
        }
        ASSERT_EQ(list.size(), expected.size()) << month;
        for (int i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].number, expected[i].number) << month;
            EXPECT_EQ(list[i].kg, expected[i].kg) << list[i].number;
            EXPECT_EQ(list[i].value, expected[i].value) << list[i].number;
            EXPECT_EQ(list[i].accumulated, expected[i].accumulated) << list[i].number;
            EXPECT_EQ(list[i].year_depreciation, expected[i].year_depreciation) << list[i].number;
            EXPECT_EQ(list[i].month_depreciation, expected[i].month_depreciation) << list[i].number;
            EXPECT_EQ(list[i].tax_price, expected[i].tax_price) << list[i].number;
            EXPECT_EQ(list[i].herd_entry, expected[i].herd_entry) << list[i].number;
            EXPECT_EQ(list[i].birth, expected[i].birth) << list[i].number;
        }
    }
}

TEST(LivestockHerdReportColumns, TheAnimalJournalAgreesWithTheWholeRows) {
    OddHerd h;
    JournalOptions options;
    options.year = 2026;
    options.gain_movement = 20;
    options.increase_movement = 21;
    options.gains_summed = false;
    for (int month : {1, 7, 12}) {
        int lines = 0, removals = 0;
        double kg = 0, value = 0, corrections = 0;
        for (const JournalSection& s : animal_journal(h.db, h.lists, {}, month, options))
            for (const JournalLine& l : s.lines) {
                ++lines;
                if (l.pieces < 0) ++removals;
                kg += l.kg;
                value += l.value;
                corrections += l.kg_correction + l.value_correction;
            }
        int expected_lines = 0, expected_removals = 0;
        double expected_kg = 0, expected_value = 0, expected_corrections = 0;
        const QString m = QString::number(month);
        for (const store::Record& r : h.whole_rows()) {
            const int kind = h.lists.record_kind(r.integer("Kategorie"));
            if (r.integer("mesic_zuctovani_zar") == month) {
                ++expected_lines;
                expected_kg += r.number("kg_0");
                expected_value += r.number("koruny_0") + r.number("kcs_0");
            }
            if (r.integer("mesic_zuctovani_vyr") == month) {
                const AnimalValues at = animal_values(r, month);
                ++expected_lines;
                ++expected_removals;
                expected_kg -= at.kg;
                expected_value -= at.crowns + at.asset_value;
            }
            const double gain[] = {r.number("kg_" + m), r.number("kg_kor_" + m), r.number("Koruny_" + m),
                                   r.number("Koruny_kor_" + m)};
            if (kind == ItemRecords && (gain[0] != 0 || gain[1] != 0 || gain[2] != 0 || gain[3] != 0)) {
                ++expected_lines;
                expected_kg += gain[0];
                expected_value += gain[2];
                expected_corrections += gain[1] + gain[3];
            }
            if (kind == ItemRecordsWithAssets && r.number("kcs_" + m) != 0) {
                ++expected_lines;
                expected_value += r.number("kcs_" + m);
            }
        }
        EXPECT_EQ(lines, expected_lines) << month;
        EXPECT_EQ(removals, expected_removals) << month;
        EXPECT_NEAR(kg, expected_kg, 1e-6) << month;
        EXPECT_NEAR(value, expected_value, 1e-6) << month;
        EXPECT_NEAR(corrections, expected_corrections, 1e-6) << month;
    }
}

TEST(LivestockHerdReportColumns, MovementStatisticsAgreeWithTheWholeRows) {
    OddHerd h;
    const QList<StatisticsLine> lines = movement_statistics(h.db, h.lists, statistics_period("4", "9", "", ""), 20, 21);
    QMap<std::pair<int, int>, StatisticsValues> got;
    for (const StatisticsLine& l : lines)
        if (!l.group_total() && l.movement != 0) got[{l.category(), l.movement}] += l.values;
    QMap<std::pair<int, int>, StatisticsValues> expected;
    const auto add = [&](int category, int movement, bool in_period, int pieces, double kg, double crowns) {
        StatisticsValues& v = expected[{category, movement}];
        v.year_pieces += pieces;
        v.year_kg += kg;
        v.year_crowns += crowns;
        if (in_period) v.period_pieces += pieces, v.period_kg += kg, v.period_crowns += crowns;
    };
    for (const store::Record& r : h.whole_rows()) {
        const int category = r.integer("Kategorie"), kind = h.lists.record_kind(category);
        const int in = r.integer("mesic_zuctovani_zar"), out = r.integer("mesic_zuctovani_vyr");
        if (in >= 1 && in <= 9)
            add(category, r.integer("Pohyb_zar"), in >= 4, 1, r.number("kg_0"),
                r.number(kind == ItemRecords ? "koruny_0" : "kcs_0"));
        if (out >= 1 && out <= 9) {
            const AnimalValues at = animal_values(r, out);
            add(category, r.integer("Pohyb_vyr"), out >= 4, -1, -at.kg, -(at.crowns + at.asset_value));
        }
        for (int i = 1; i <= 9; ++i) {
            const QString n = QString::number(i);
            if (kind == ItemRecords)
                add(category, 20, i >= 4, 0, r.number("kg_" + n) + r.number("kg_kor_" + n),
                    r.number("Koruny_" + n) + r.number("Koruny_kor_" + n));
            else if (kind == ItemRecordsWithAssets)
                add(category, 21, i >= 4, 0, 0, r.number("kcs_" + n));
        }
    }
    ASSERT_FALSE(expected.isEmpty());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const StatisticsValues& g = got.value(it.key());
        EXPECT_EQ(g.year_pieces, it->year_pieces) << it.key().first << "/" << it.key().second;
        EXPECT_EQ(g.period_pieces, it->period_pieces) << it.key().first << "/" << it.key().second;
        EXPECT_NEAR(g.year_kg, it->year_kg, 1e-6) << it.key().first << "/" << it.key().second;
        EXPECT_NEAR(g.period_kg, it->period_kg, 1e-6) << it.key().first << "/" << it.key().second;
        EXPECT_NEAR(g.year_crowns, it->year_crowns, 1e-6) << it.key().first << "/" << it.key().second;
        EXPECT_NEAR(g.period_crowns, it->period_crowns, 1e-6) << it.key().first << "/" << it.key().second;
    }
}
