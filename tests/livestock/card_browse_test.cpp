/*
 * Checks how an animal's Zvi_pol row becomes the month schedule of its card, how limits select
 * cards, and how missing register data is filled in. The tests that need a row make their own
 * herd, insert it and read it back, so the functions see values as the store returns them.
 * Schedule and limits work on that record alone, while the completion takes the database and the
 * row's id and writes there.
 */
#include "livestock/core/browse/animal_completion.h"
#include "livestock/core/browse/card_browse.h"
#include "livestock_herd.h"
#include "shared/core/text_format.h"

#include "platform/store/record.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Goes through the database instead of building a record by hand. insert returns the Pocitadlo
// that the query looks up; if no row came back, value(0) would give a default record, not an
// error.
store::Record card_row(test::LivestockHerd& herd, const QVariantHash& values) {
    const qint64 id = herd.db.insert("Zvi_pol", values);
    return herd.db.query("SELECT * FROM Zvi_pol WHERE Pocitadlo = ?", {id}).all().value(0);
}

} // namespace

// A cow bought in March is on the card from April; one transferred in (49) in March has its value
// in March already; a removal in August keeps August and empties the months after it.
TEST(LivestockCardBrowse, TheScheduleShowsTheAnimalOnlyInTheMonthsItWasHeld) {
    test::LivestockHerd herd;
    QVariantHash bought{{"Kategorie", 103}, {"Staj", 1}, {"Inv_cislo", 1001}, {"Pohyb_zar", 2},
                        {"mesic_zuctovani_zar", 3}, {"kcs_0", 24000}, {"opravky_0", 0}};
    for (int m = 4; m <= 12; ++m) bought.insert(QStringLiteral("odpis_%1").arg(m), 500);
    bought.insert("odpis_3", 7);  // a stored amount of a month not held is still shown
    const QStringList lines = asset_value_lines(card_row(herd, bought), 2026);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], "    stav k 1.1. : " + format_grouped(24000).rightJustified(15) + QString(14, ' ') + format_grouped(0).rightJustified(15) +
                            format_grouped(24000).rightJustified(15));
    EXPECT_EQ(lines[3], "     březen 2026: " + format_grouped(0).rightJustified(15) + format_grouped(7).rightJustified(14) + format_grouped(0).rightJustified(15) +
                            format_grouped(0).rightJustified(15));
    // April brings in the price of 24000. Its accumulated 507 is the 7 stored in March plus
    // April's own 500, and 24000 - 507 leaves 23493.
    EXPECT_EQ(lines[4], "      duben 2026: " + format_grouped(24000).rightJustified(15) + format_grouped(500).rightJustified(14) +
                            format_grouped(507).rightJustified(15) + format_grouped(23493).rightJustified(15));

    QVariantHash transferred = bought;
    transferred["Pohyb_zar"] = 49;
    const CardMonths in = card_months(card_row(herd, transferred));
    // These arrays count from zero: index 1 is February and 2 is March, one less than the line
    // numbers above.
    EXPECT_DOUBLE_EQ(in.asset_value[1], 0);
    EXPECT_DOUBLE_EQ(in.asset_value[2], 24000);

    QVariantHash sold = bought;
    sold["mesic_zuctovani_vyr"] = 8;
    sold["kg_0"] = 600;
    const CardMonths out = card_months(card_row(herd, sold));
    EXPECT_DOUBLE_EQ(out.asset_value[7], 24000);
    EXPECT_DOUBLE_EQ(out.asset_value[8], 0);
    EXPECT_DOUBLE_EQ(out.accumulated[8], 0);
    // Weights leave with the animal in its removal month.
    EXPECT_DOUBLE_EQ(out.kg[6], 600);
    EXPECT_DOUBLE_EQ(out.kg[7], 0);
}

TEST(LivestockCardBrowse, MonthCellsShowAGainWithOrBesideItsCorrection) {
    EXPECT_EQ(kilogram_cell(12, -2, false), QString(12, ' ') + "10");
    EXPECT_EQ(kilogram_cell(12, -2, true), QString(9, ' ') + "12/-2");
    EXPECT_EQ(kilogram_cell(0, 3, true), QString(10, ' ') + "0/+3");
    // A correction that cancels the gain leaves a blank cell; dots mean that both values are zero.
    // Kilogram cells are 14 characters wide, crown cells 15.
    EXPECT_EQ(kilogram_cell(5, -5, false), QString(14, ' '));
    EXPECT_EQ(kilogram_cell(0, 0, true), QString(11, ' ') + "...");
    EXPECT_EQ(crown_cell(0, 0, false), QString(12, ' ') + "...");
    EXPECT_EQ(crown_cell(300, 25.4, true).trimmed(), "300/+25");
    EXPECT_EQ(crown_cell(300, 25.4, false).size(), 15);
}

TEST(LivestockCardBrowse, CardLimitsSelectByPeriodDayAndNumber) {
    test::LivestockHerd herd;
    const store::Record a = card_row(herd, {{"Kategorie", 104}, {"Staj", 2}, {"Inv_cislo", 1000.0},
                                            {"mesic_zuctovani_zar", 2}, {"mesic_zuctovani_vyr", 7},
                                            {"Datum_zarazeni", "2026-02-10"}, {"Datum_vyrazeni", "2026-07-05"}});
    const auto held = [&](int period) {
        CardLimits l;
        l.period = period;
        return card_selected(a, l);
    };
    // June still counts, July does not because the removal month is already out, and January lies
    // before the entry in February.
    EXPECT_TRUE(held(6));
    EXPECT_FALSE(held(7));
    EXPECT_FALSE(held(1));
    CardLimits on_day;
    // The day limit cuts the same way: held on 4 July, gone on 5 July, the removal date itself.
    on_day.day = DateValue::fromYmd(2026, 7, 4);
    EXPECT_TRUE(card_selected(a, on_day));
    on_day.day = DateValue::fromYmd(2026, 7, 5);
    EXPECT_FALSE(card_selected(a, on_day));
    CardLimits one;
    // Both ends belong to the range, so equal ends pick one number. With no period or day set,
    // even an animal already removed is selected.
    one.number_from = one.number_to = 1000;
    EXPECT_TRUE(card_selected(a, one));
    one.number_from = one.number_to = 1001;
    EXPECT_FALSE(card_selected(a, one));
    EXPECT_EQ(card_limits_description(one), "OMEZENÍ: inv. číslo: 1001 - 1001");
    EXPECT_EQ(card_limits_description({}), "bez omezení");
}

// The completion writes its four columns only: a change made to the row after the list was read stays.
TEST(LivestockCardBrowse, ACompletionKeepsWhatChangedMeanwhileAndAnEmptyDate) {
    test::LivestockHerd herd;
    const qint64 id = herd.db.insert("Zvi_pol", {{"Kategorie", 101}, {"Staj", 2}, {"Inv_cislo", 320000000101.0},
                                                 {"Text_zar", "narození"}, {"Datum_zarazeni", "2026-03-04"},
                                                 {"Datum_narozeni", "2026-03-01"}});
    const QList<store::Record> listed = animals_to_complete(herd.db);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(lacks_register_data(listed[0]));
    // Changes the row after it was listed. A completion that wrote back the whole listed record
    // would undo this.
    herd.db.exec("UPDATE Zvi_pol SET Text_zar = 'opraveno jinde', kg_3 = 4 WHERE Pocitadlo = ?", {id});
    // CBX ends up as CB below. The third value is an empty date, and the stored entry date of 4
    // March stays instead of being cleared.
    ASSERT_TRUE(complete_animal(herd.db, id, {"CBX", "CZ 123456", DateValue(), DateValue::fromYmd(2026, 2, 28)}));
    const store::Record row = herd.db.query("SELECT * FROM Zvi_pol WHERE Pocitadlo = ?", {id}).all().value(0);
    EXPECT_EQ(row.text("Text_zar"), "opraveno jinde");
    EXPECT_DOUBLE_EQ(row.number("kg_3"), 4);
    EXPECT_EQ(row.text("Plemeno"), "CB");
    EXPECT_EQ(row.text("StatniRegOtce"), "CZ 123456");
    EXPECT_EQ(row.date("Datum_zarazeni"), DateValue::fromYmd(2026, 3, 4));
    EXPECT_EQ(row.date("Datum_narozeni"), DateValue::fromYmd(2026, 2, 28));
    EXPECT_FALSE(lacks_register_data(row));
    // No row has this id, so the completion must report failure.
    EXPECT_FALSE(complete_animal(herd.db, id + 1, {"CB", "", {}, {}}));
}
