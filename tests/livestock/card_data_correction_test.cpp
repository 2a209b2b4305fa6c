/*
 * Checks the correction of a card's accounting and tax data, which is held as typed text until it
 * is saved. Input goes through three kinds of functions: those that compute depreciation, those
 * that refuse or list findings, and those that save. The first two need no database, though the
 * accounting check looks movements up in the loaded lists. Saving takes the database, the card in
 * memory and the input, and the schedule has to be computed and put into the input beforehand.
 */
#include "livestock/core/browse/card_data_correction.h"
#include "livestock/core/records/animal_rows.h"
#include "livestock_folder.h"
#include "shared/core/text_format.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

CardAccountingInput herd_input(const char* entry_month, const char* removal_month, const char* price,
                               const char* accumulated, const char* percent) {
    CardAccountingInput in;
    in.assets = true;
    // The date stays 1 March whatever month is passed. The schedule cases still follow
    // entry_month, so the month field decides there, not the date.
    in.entry = {"1.3.2026", "2", "15", entry_month, "nákup", ""};
    in.removal = {"", "", "", removal_month, "", ""};
    // Filled in as a whole or left empty, to suit the rule that the first four values are given
    // together or not at all.
    if (*removal_month) in.removal = {"20.7.2026", "51", "16", removal_month, "prodej", ""};
    in.inventory_number = "1001";
    in.accounting_group = "1";
    in.depreciation_group = "2";
    in.percent = percent;
    in.price = price;
    in.accumulated = accumulated;
    return in;
}

} // namespace

TEST(CardDataCorrection, ScheduleRunsFromTheEntryToTheMonthBeforeTheRemoval) {
    // First case: 25 % of 12000 is 3000 a year, or 250 a month. Entry in March starts it in April
    // and removal in July ends it with June, so the year has 3 x 250 = 750. An empty entry month
    // gives depreciation from January.
    const struct {
        const char *entry, *removal, *price, *accumulated, *percent;
        std::array<double, 12> months;
        double annual;
    } cases[] = {
        {"3", "7", "12000", "0", "25", {0, 0, 0, 250, 250, 250, 0, 0, 0, 0, 0, 0}, 750},
        {"5", "5", "12000", "0", "25", {}, 0},                 // in and out in one month
        {"", "", "12000", "0", "25", {250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250}, 3000},
        {"10", "", "10000", "0", "20", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 167, 167}, 334},  // 2000 / 12 x 2 raised
        {"", "", "5000", "5000", "20", {}, 0},                 // written off
    };
    for (const auto& c : cases) {
        const DepreciationSchedule s = card_accounting_schedule(herd_input(c.entry, c.removal, c.price, c.accumulated, c.percent));
        EXPECT_EQ(s.months, c.months) << c.entry << "-" << c.removal;
        EXPECT_EQ(s.annual, c.annual) << c.entry << "-" << c.removal;
    }
    const QStringList lines = card_schedule_lines(card_accounting_schedule(herd_input("3", "7", "12000", "0", "25")).months, 750, 2026);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], "      leden 2026: " + format_grouped(0).rightJustified(14));
    EXPECT_EQ(lines[3], "      duben 2026: " + format_grouped(250).rightJustified(14));
    EXPECT_EQ(lines[12], "Roční suma účetních odpisů " + format_grouped(750).rightJustified(15));
}

TEST(CardDataCorrection, TaxDepreciationOfTheWindow) {
    // The values are entry price, increase, accumulated depreciation, group, percent, which year,
    // and a last one that marks an increased price. Second case: 10000 / 3 = 3333.33, raised to
    // 3334. Fourth case: 8000 + 2000 - 2000 leaves 8000, the same base as the third. With the last
    // value filled, even year 1 uses the 2 x 8000 / 5 form.
    const struct {
        CardTaxInput in;
        double expected;
    } cases[] = {
        {{"10000", "", "", "1", "20", "", ""}, 2000},           // straight line
        {{"10000", "", "", "1", "20", "1", ""}, 3334},          // first accelerated year wins over the percent
        {{"10000", "", "2000", "2", "", "2", ""}, 3200},        // 2 x 8000 / 5
        {{"8000", "2000", "2000", "2", "", "2", ""}, 3200},     // the increase belongs to the price
        {{"10000", "", "2000", "1", "", "5", ""}, 8000},        // past the group's years: the rest
        {{"10000", "", "", "6", "", "1", ""}, 200},             // group 6 computes here: 10000 / 50
        {{"10000", "", "2000", "2", "", "1", "2025"}, 3200},    // increased: 2 x 8000 / 5
        {{"10000", "", "10000", "2", "20", "", ""}, 0},         // written off
        {{"", "", "", "2", "20", "", ""}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(card_tax_depreciation(c.in), c.expected) << c.in.entry_price.toStdString() << " " << c.in.which_year.toStdString();
    // Numbers are typed with a decimal comma. An excess of 0,0005 passes, one of 0,01 is refused.
    EXPECT_TRUE(card_tax_refusal({"1000", "", "1000,0005", "", "", "", ""}).isEmpty());
    // The increase of 500 does not help here: the accumulated amount is held against the entry
    // price alone.
    EXPECT_EQ(card_tax_refusal({"1000", "500", "1000,01", "", "", "", ""}),
              "Vstupní cena daňová je nižší než daňové oprávky - nepřípustné.");
    CardAccountingInput accounting = herd_input("3", "", "1000", "1000", "25");
    // Price equal to accumulated depreciation is a card written off in full, which is allowed.
    EXPECT_TRUE(card_accounting_refusal(accounting).isEmpty());
    accounting.accumulated = "1000,01";
    EXPECT_EQ(card_accounting_refusal(accounting), "Vstupní cena účetní je nižší než účetní oprávky - nepřípustné.");
}

TEST(CardDataCorrection, CheckListsWhatStopsTheSave) {
    test::LivestockFolder folder;
    // Only these four movements exist, so a number may lie in the right interval and still be
    // unknown.
    for (int m : {2, 49, 51, 52}) folder.movement(m, QStringLiteral("pohyb %1").arg(m));
    // Each call starts from a fresh valid input and applies one change, so findings do not carry
    // over between cases.
    const auto findings = [&](const std::function<void(CardAccountingInput&)>& change) {
        CardAccountingInput in = herd_input("3", "7", "12000", "0", "25");
        change(in);
        return check_card_accounting(in, folder.lists);
    };
    EXPECT_TRUE(findings([](CardAccountingInput&) {}).isEmpty());
    EXPECT_TRUE(findings([](CardAccountingInput& in) { in.entry.movement = "49"; }).isEmpty());
    // 50 lies between the two intervals and fits neither; 49 above is still a valid entry.
    EXPECT_EQ(findings([](CardAccountingInput& in) { in.entry.movement = "50"; in.removal.movement = "50"; }),
              QStringList({"Zařazení: pohyb není v intervalu 1-49.", "Vyřazení: pohyb není v intervalu 51-99."}));
    // 3 and 60 are in their intervals but not among the loaded movements, which gives a different
    // message.
    EXPECT_EQ(findings([](CardAccountingInput& in) { in.entry.movement = "3"; in.removal.movement = "60"; }),
              QStringList({"Zařazení: pohyb neexistuje.", "Vyřazení: pohyb neexistuje."}));
    EXPECT_EQ(findings([](CardAccountingInput& in) { in.entry = {"1.3.2026", "", "", "", "", ""}; }),
              QStringList{"Zařazení: údaj 1 až 4 musí být vždy nebo nikdy."});
    // Month 13 is reported twice: it is out of range, and it is also greater than the removal
    // month 2.
    EXPECT_EQ(findings([](CardAccountingInput& in) { in.entry.month = "13"; in.removal.month = "2"; }),
              QStringList({"Zařazení: Měsíc zařazení musí být 1-12.", "Měsíc zařazení je větší než měsíc vyřazení."}));
    EXPECT_EQ(findings([](CardAccountingInput& in) {
                  in.inventory_number.clear();
                  in.accounting_group.clear();
                  in.percent.clear();
              }),
              QStringList({"Nezadali jste inventární číslo.", "Nezadali jste účetní skupinu.",
                           "Nezadali jste procento účetních odpisů."}));
    EXPECT_EQ(findings([](CardAccountingInput& in) {
                  in.assets = false;
                  in.price.clear();
              }),
              QStringList{"Nezadali jste hodnotu v Kč."});
}

TEST(CardDataCorrection, SavingWritesTheAnimalAndTheCardTogether) {
    test::LivestockFolder folder;
    const qint64 id = folder.db.insert("Zvi_pol", {{"Kategorie", 103}, {"Staj", 1}, {"Inv_cislo", 1001.0},
                                                   {"mesic_zuctovani_zar", 3}, {"odkud", 12345.0}, {"kcs_0", 12000}});
    store::Record card = animal_row(folder.db, id);
    CardAccountingInput in = card_accounting_input(card, true);
    EXPECT_EQ(in.entry.month, "3");
    EXPECT_EQ(in.entry.partner, "12345");
    // The movement and month go in together with the date, and the last value, the partner, is now
    // empty.
    in.entry = {"1.3.2026", "2", "15", "3", "nákup", ""};  // "Odkud - kam" emptied
    in.percent = "25";
    in.accounting_group = in.depreciation_group = "1";
    // Saving stores the schedule given here: 25 % of 12000 over 12 months is 250, first in April
    // after the March entry.
    in.schedule = card_accounting_schedule(in).months;
    ASSERT_TRUE(save_card_accounting_data(folder.db, card, in));
    const store::Record saved = animal_row(folder.db, id);
    EXPECT_EQ(saved.number("mesic_zuctovani_zar"), 3);
    // The emptied partner is stored as null, not as zero or its former 12345.
    EXPECT_TRUE(saved.value("odkud").isNull());
    EXPECT_EQ(saved.number("odpis_4"), 250);
    EXPECT_EQ(saved.date("Datum_zarazeni"), DateValue::fromYmd(2026, 3, 1));
    // The save also updates the card in memory, so the tax input below can be read from it without
    // another query.
    EXPECT_EQ(card.number("odpis_4"), 250);
    EXPECT_EQ(card.number("Ucetni_procento"), 25);

    CardTaxInput tax = card_tax_input(card);
    tax.entry_price = "10000";
    tax.percent = "20";
    ASSERT_TRUE(save_card_tax_data(folder.db, card, tax));
    // No year is set, so the percent applies: 20 % of 10000.
    EXPECT_EQ(animal_row(folder.db, id).number("Rocni_danovy_odpis"), 2000);

    // The animal's row is gone meanwhile: nothing is written, the card keeps what it showed.
    folder.db.exec("DELETE FROM Zvi_pol WHERE Pocitadlo = ?", {id});
    tax.percent = "10";
    EXPECT_FALSE(save_card_tax_data(folder.db, card, tax));
    // The card still has the 20 of the earlier save, so a failed write must not put the new 10
    // into it.
    EXPECT_EQ(card.number("Danove_procento"), 20);
}
