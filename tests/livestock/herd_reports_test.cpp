#include "livestock/core/reports/animal_journal.h"
#include "livestock/core/reports/feed_days.h"
#include "livestock/core/reports/herd_stock.h"
#include "livestock/core/reports/item_lists.h"
#include "livestock/core/reports/movement_statistics.h"
#include "livestock_herd.h"
#include "platform/report/dataset.h"
#include "shared/core/text_format.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// The small farm with a year begun: piglets in two stables, calves and cows held since January,
// and the movements of March and April.
struct ReportFarm : test::LivestockHerd {
    void group(int month, int stable, int movement, int pieces, double kg, double crowns, const char* date) {
        db.exec("INSERT INTO Zvi_hrom (Kategorie, Staj, Pohyb, Doklad, Datum_pohybu, Ksp, Kgp, Cenap, Kcsp, mesic_zuctovani) "
                "VALUES (201, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
                {stable, movement, month * 10, QString::fromLatin1(date), pieces, kg, crowns, month});
    }
    // An animal: entered in accounting month `in` (0 held since January) on `entered`, removed in `out`.
    void animal(int category, int stable, qint64 number, int in, const char* entered, int out, const char* removed,
                double kg = 0, double crowns = 0, double asset = 0) {
        db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, mesic_zuctovani_zar, Datum_zarazeni, Pohyb_zar, "
                "Doklad_zar, mesic_zuctovani_vyr, Datum_vyrazeni, Pohyb_vyr, Doklad_vyr, kg_0, koruny_0, kcs_0) "
                "VALUES (?, ?, ?, ?, ?, ?, 5, ?, ?, ?, 6, ?, ?, ?)",
                {category, stable, double(number), in, entered ? QVariant(QString::fromLatin1(entered)) : QVariant(),
                 in == 0 ? 0 : 2, out, removed ? QVariant(QString::fromLatin1(removed)) : QVariant(), out == 0 ? 0 : 51,
                 kg, crowns, asset});
    }

    ReportFarm() {
        group(0, 1, 2, 10, 100, 5000, "");
        group(0, 2, 2, 4, 40, 2000, "");
        group(3, 1, 2, 5, 50, 2500, "2026-03-05");
        group(4, 1, 51, -3, -30, -1500, "2026-04-02");
        for (int i = 1; i <= 3; ++i) animal(101, 2, 1000 + i, 0, nullptr, 0, nullptr, 60, 6000);
        animal(101, 2, 1004, 3, "2026-03-12", 0, nullptr, 50, 5000);
        animal(101, 2, 1005, 0, nullptr, 3, "2026-03-20", 70, 7000);
        // A whole ear tag: twelve digits.
        animal(103, 1, 203123456789, 0, nullptr, 0, nullptr, 0, 0, 30000);
        db.exec("UPDATE Zvi_pol SET kg_2 = 10, Koruny_2 = 400, kg_3 = 4, kg_kor_3 = -1, Koruny_3 = 160 WHERE Inv_cislo = 1001");
        db.exec("UPDATE Zvi_pol SET kcs_3 = 1200 WHERE Kategorie = 103");
    }

    HerdStock at(int month, int category, int stable, bool by_stable = true) {
        for (const HerdStock& s : herd_stock(db, lists, {}, month, by_stable))
            if (s.category == category && s.stable == stable) return s;
        return {category, stable, -99};
    }
};

} // namespace

TEST(LivestockHerdStock, TheOpeningBalancesPlusTheMovementsUpToTheMonthByCategoryAndStable) {
    ReportFarm f;
    struct Case {
        int month, category, stable, pieces;
        double kg, value;
    } cases[] = {
        {0, 201, 1, 10, 100, 5000},   {2, 201, 1, 10, 100, 5000},  {3, 201, 1, 15, 150, 7500},
        {4, 201, 1, 12, 120, 6000},   {12, 201, 2, 4, 40, 2000},   {0, 101, 2, 4, 250, 25000},
        {2, 101, 2, 4, 260, 25400},   {3, 101, 2, 4, 243, 23560},  // one in (50 kg), one out (70 kg), 1001 gains 3 kg
        {0, 103, 1, 1, 0, 30000},     {3, 103, 1, 1, 0, 31200},
    };
    for (const Case& c : cases) {
        const HerdStock s = f.at(c.month, c.category, c.stable);
        EXPECT_EQ(s.pieces, c.pieces) << c.month << " " << c.category << "/" << c.stable;
        EXPECT_DOUBLE_EQ(s.kg, c.kg) << c.month << " " << c.category;
        EXPECT_DOUBLE_EQ(s.value, c.value) << c.month << " " << c.category;
    }
    // Priced per kilogram the piglets cost 50 Kč/kg; per piece a calf 23 560 / 4.
    EXPECT_DOUBLE_EQ(f.at(3, 201, 1).price, 50);
    EXPECT_DOUBLE_EQ(f.at(3, 101, 2).price, 5890);
    // All stables together; a stable and a category interval.
    EXPECT_EQ(f.at(3, 201, -1, false).pieces, 19);
    const QList<HerdStock> stable_two = herd_stock(f.db, f.lists, herd_selection("200", "299", "2"), 3, true);
    ASSERT_EQ(stable_two.size(), 1);
    EXPECT_EQ(stable_two[0].pieces, 4);
    EXPECT_EQ(selection_text(herd_selection("200", "299", "2")), QStringLiteral("OMEZENÍ: kategorie: 200 - 299,  stáj: 2"));
    EXPECT_EQ(selection_text(herd_selection("", "", "")), QStringLiteral("bez omezení"));

    // No pieces left but a value: still a line.
    f.db.exec("INSERT INTO Zvi_hrom (Kategorie, Staj, Pohyb, Ksp, Kgp, Kcsp, mesic_zuctovani) VALUES (201, 2, 51, -4, -40, -1900, 5)");
    const HerdStock rest = f.at(5, 201, 2);
    EXPECT_EQ(rest.pieces, 0);
    EXPECT_DOUBLE_EQ(rest.value, 100);
}

TEST(LivestockAnimalJournal, EachCategoryRunsFromItsFirstOfMonthStockToTheStockAtTheMonthsEnd) {
    ReportFarm f;
    JournalOptions options;
    options.year = 2026;
    options.gain_movement = 20;
    options.increase_movement = 21;
    const QList<JournalSection> journal = animal_journal(f.db, f.lists, {}, 3, options);
    ASSERT_EQ(journal.size(), 3);  // stable 1: piglets, cows; stable 2: calves
    for (const JournalSection& s : journal) {
        const HerdStock before = f.at(2, s.category, s.stable), after = f.at(3, s.category, s.stable);
        EXPECT_EQ(s.opening_pieces, before.pieces) << s.category;
        EXPECT_DOUBLE_EQ(s.opening_value, before.value) << s.category;
        EXPECT_EQ(s.lines.back().stock_pieces, after.pieces) << s.category;
        EXPECT_DOUBLE_EQ(s.lines.back().stock_kg, after.kg) << s.category;
        EXPECT_DOUBLE_EQ(s.lines.back().stock_value, after.value) << s.category;
    }
    // The calves: the removal falls the stock by the animal and its values; the gains are summed.
    const JournalSection& calves = journal[2];
    ASSERT_EQ(calves.lines.size(), 3);
    EXPECT_EQ(calves.lines[0].pieces, 1);
    EXPECT_EQ(calves.lines[1].pieces, -1);
    EXPECT_DOUBLE_EQ(calves.lines[1].kg, -70);
    EXPECT_DOUBLE_EQ(calves.lines[1].value, -7000);
    EXPECT_EQ(calves.lines[1].stock_pieces, 4);
    EXPECT_EQ(calves.lines[2].movement, -1);
    EXPECT_EQ(calves.lines[2].number, -999);
    EXPECT_EQ(calves.lines[2].text, QStringLiteral("přír./povýš. sumární"));
    // The cow's value increase shows with summed gains too, undated, and keeps its whole ear tag.
    const JournalSection& cows = journal[0];
    ASSERT_EQ(cows.lines.size(), 1);
    EXPECT_EQ(cows.lines[0].text, QStringLiteral("povýšení hodnoty"));
    EXPECT_TRUE(cows.lines[0].date.isNull());
    EXPECT_EQ(cows.lines[0].number, 203123456789);
    const auto rows = animal_journal_sources(journal, f.lists, options).dataset(QStringLiteral("denik"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->row_count(), 5);

    // Per animal the gain is its own line with its correction.
    options.gains_summed = false;
    const QList<JournalSection> per_animal = animal_journal(f.db, f.lists, herd_selection("101", "101", ""), 3, options);
    ASSERT_EQ(per_animal.size(), 1);
    const JournalLine& gain = per_animal[0].lines.back();
    EXPECT_EQ(gain.number, 1001);
    EXPECT_EQ(gain.movement, 20);
    EXPECT_DOUBLE_EQ(gain.kg_correction, -1);
    EXPECT_DOUBLE_EQ(gain.price, 160.0 / 3);

    struct Shown {
        double value, correction;
        bool added;
        const char* kg;
    } shown[] = {{100, -5, false, "100/-5"}, {100, -5, true, "95"}, {0, 5, false, "0/+5"},
                 {0, 0, true, ".."},       {5, -5, true, ""},       {1500, 0, false, "1 500"}};
    for (const Shown& s : shown) EXPECT_EQ(journal_kg_text(s.value, s.correction, s.added), QString::fromUtf8(s.kg));
    EXPECT_EQ(journal_crowns_text(0, 0, true), QStringLiteral("..."));
}

TEST(LivestockFeedDays, StocksAtTheEndOfEachDaySummedOverTheMonth) {
    test::LivestockHerd f;
    const auto animal = [&](int stable, int in, const char* entered, int out, const char* removed) {
        f.db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, mesic_zuctovani_zar, Datum_zarazeni, mesic_zuctovani_vyr, "
                  "Datum_vyrazeni) VALUES (101, ?, ?, ?, ?, ?)",
                  {stable, in, entered ? QVariant(QString::fromLatin1(entered)) : QVariant(), out,
                   removed ? QVariant(QString::fromLatin1(removed)) : QVariant()});
    };
    for (int i = 0; i < 10; ++i) animal(1, 0, nullptr, 0, nullptr);
    animal(1, 3, "2026-03-10", 0, nullptr);
    animal(1, 3, "2026-03-12", 3, "2026-03-12");  // in and out the same day: never counted
    animal(2, 3, "2026-03-20", 0, nullptr);       // a stable empty until the 20th
    animal(2, 0, "2025-11-02", 5, "2026-03-25");  // removal dated in March, booked in May

    struct Case {
        FeedDayScope scope;
        int stable;
        long long march;
        int days;
        const char* average;
    } cases[] = {
        {FeedDayScope::ByDate, 1, 332, 31, "10,71"},
        {FeedDayScope::BookedUpTo, 1, 332, 31, "10,71"},
        {FeedDayScope::ByDate, 2, 24 + 12, 31, "1,16"},     // 1 held to the 24th, 2 from the 20th
        {FeedDayScope::BookedUpTo, 2, 31 + 12, 31, "1,39"}, // the May removal not yet booked
    };
    for (const Case& c : cases) {
        const QList<FeedDayTable> tables = feed_day_tables(f.db, 2026, 3, c.scope);
        ASSERT_EQ(tables.size(), 2);
        const FeedDayFigures figures = feed_day_figures(tables[c.stable - 1], 3, 2026);
        EXPECT_EQ(figures.feed_days[3], c.march) << c.stable;
        EXPECT_EQ(figures.days_with_animals[3], c.days) << c.stable;
        EXPECT_EQ(format_grouped(feed_day_average(figures.feed_days[3], figures.days_with_animals[3])),
                  QString::fromLatin1(c.average));
    }
    // Stable 1 from January: 31 + 28 + 31 days of ten, one more from 10 March.
    const FeedDayFigures one = feed_day_figures(feed_day_tables(f.db, 2026, 3, FeedDayScope::ByDate)[0], 3, 2026);
    EXPECT_EQ(one.feed_days[2], 280);
    EXPECT_EQ(one.feed_days_to(3), 310 + 280 + 332);
    EXPECT_EQ(one.stock[3][9], 10);
    EXPECT_EQ(one.stock[3][10], 11);
    EXPECT_EQ(one.stock[3][12], 11);

    // A stable without animals on some days: those days do not count towards the average.
    test::LivestockHerd g;
    g.db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, mesic_zuctovani_zar, Datum_zarazeni) VALUES (101, 1, 3, '2026-03-20')");
    const FeedDayFigures late = feed_day_figures(feed_day_tables(g.db, 2026, 3, FeedDayScope::ByDate)[0], 3, 2026);
    EXPECT_EQ(late.feed_days[3], 12);
    EXPECT_EQ(late.days_with_animals[3], 12);
    EXPECT_DOUBLE_EQ(feed_day_average(late.feed_days[3], late.days_with_animals[3]), 1);
    EXPECT_EQ(day_change_text(0), QString());
    EXPECT_EQ(day_change_text(-2), QStringLiteral("-2"));
    EXPECT_EQ(day_change_text(3), QStringLiteral("+3"));
}

TEST(LivestockMovementStatistics, BothColumnGroupsEndWithTheStockAtThePeriodsEnd) {
    ReportFarm f;
    // A calf entered in February and removed in May: its entry counts in the year only, its removal in both.
    f.animal(101, 1, 1006, 2, "2026-02-03", 5, "2026-05-04", 40, 4000);
    EXPECT_EQ(statistics_period("6", "4", "", "").fault, QStringLiteral("Nestandardní zadání měsíce."));
    const StatisticsPeriod period = statistics_period("4", "6", "", "");
    const QList<StatisticsLine> lines = movement_statistics(f.db, f.lists, period, 20, 21);
    QMap<int, StatisticsValues> sections;
    for (const StatisticsLine& l : lines) sections[l.key] += l.values;
    for (int category : {101, 103, 201}) {
        const HerdStock end = f.at(6, category, -1, false);
        const StatisticsValues& s = sections[category * 10];
        EXPECT_EQ(s.period_pieces, end.pieces) << category;
        EXPECT_EQ(s.year_pieces, end.pieces) << category;
        EXPECT_NEAR(s.period_kg, end.kg, 1e-9) << category;
        EXPECT_NEAR(s.year_crowns, end.value, 1e-9) << category;
        EXPECT_NEAR(s.period_crowns, end.value, 1e-9) << category;
    }
    const auto line = [&](int key, int movement) {
        for (const StatisticsLine& l : lines)
            if (l.key == key && l.movement == movement) return l.values;
        return StatisticsValues{};
    };
    // Calves: the opening stock of the period is the stock at the end of March, of the year 1 January.
    EXPECT_EQ(line(1010, 0).period_pieces, f.at(3, 101, -1, false).pieces);
    EXPECT_EQ(line(1010, 0).year_pieces, 4);
    EXPECT_EQ(line(1010, 2).year_pieces, 2);    // 1006 in February, 1004 in March
    EXPECT_EQ(line(1010, 2).period_pieces, 0);
    EXPECT_EQ(line(1010, 51).period_pieces, -1);  // 1006 in May
    EXPECT_EQ(line(1010, 51).year_pieces, -2);
    // The group's total section sums its categories movement by movement.
    EXPECT_EQ(line(1999, 0).year_pieces, line(1010, 0).year_pieces + line(1030, 0).year_pieces);
    EXPECT_NEAR(line(1999, 21).year_crowns, 1200, 1e-9);
    // A stable range leaves the piglets of stable 2 out.
    const QList<StatisticsLine> one = movement_statistics(f.db, f.lists, statistics_period("1", "12", "1", "1"), 20, 21);
    for (const StatisticsLine& l : one)
        if (l.key == 2010 && l.movement == 0) {
            EXPECT_EQ(l.values.year_pieces, 10);
        }
}

TEST(LivestockItemLists, TheAnimalsHeldAtTheMonthsEndOnceEachWithTheirValues) {
    ReportFarm f;
    const auto numbers = [&](int month, const HerdSelection& s = herd_selection("", "", "", 101)) {
        QList<qint64> out;
        for (const ItemListAnimal& a : item_list_animals(f.db, s, month, ItemListOrder::CategoryStable)) out << a.number;
        return out;
    };
    // 1005 leaves in March and 1004 comes: removed in month M it is off the list for M, on it for M - 1.
    EXPECT_EQ(numbers(2), (QList<qint64>{1001, 1002, 1003, 1005, 203123456789}));
    EXPECT_EQ(numbers(3), (QList<qint64>{1001, 1002, 1003, 1004, 203123456789}));
    // A calf moved from stable 2 to 1 in March shows once, in stable 1.
    f.db.exec("UPDATE Zvi_pol SET mesic_zuctovani_vyr = 3, Pohyb_vyr = 98, Datum_vyrazeni = '2026-03-15' WHERE Inv_cislo = 1002");
    f.animal(101, 1, 1002, 3, "2026-03-15", 0, nullptr, 60, 6000);
    f.db.exec("UPDATE Zvi_pol SET Pohyb_zar = 48 WHERE Inv_cislo = 1002 AND Staj = 1");
    const QList<ItemListAnimal> march = item_list_animals(f.db, herd_selection("", "", "", 101), 3, ItemListOrder::StableCategory);
    ASSERT_EQ(march.size(), 5);
    EXPECT_EQ(march[0].number, 1002);  // stable 1 first: the moved calf, then the cow
    EXPECT_EQ(march[0].stable, 1);
    EXPECT_EQ(march[1].number, 203123456789);
    EXPECT_EQ(numbers(3, herd_selection("", "", "2", 101)), (QList<qint64>{1001, 1003, 1004}));
    EXPECT_EQ(selection_text(herd_selection("", "", "2", 101), 101), QStringLiteral("OMEZENÍ: stáj: 2"));
    const QList<ItemListAnimal> calves = item_list_animals(f.db, herd_selection("101", "101", "2", 101), 3, ItemListOrder::CategoryStable);
    ASSERT_FALSE(calves.isEmpty());
    const ItemListAnimal& calf = calves[0];
    EXPECT_DOUBLE_EQ(calf.kg, 73);
    EXPECT_DOUBLE_EQ(calf.value, 6560);

    // Entered and removed lists: the move is on both, the range checked.
    EXPECT_EQ(moved_months_fault(5, 3), QStringLiteral("Nestandardní zadání měsíce."));
    const QList<MovedAnimal> in = moved_animals(f.db, false, 1, 12, herd_selection("", "", "", 101), MovedOrder::MonthNumber);
    const QList<MovedAnimal> out = moved_animals(f.db, true, 1, 12, herd_selection("", "", "", 101), MovedOrder::MonthDate);
    ASSERT_EQ(in.size(), 2);
    EXPECT_EQ(in[0].number, 1002);
    EXPECT_EQ(in[0].movement, 48);
    EXPECT_EQ(in[1].number, 1004);
    EXPECT_DOUBLE_EQ(in[1].value, 5000);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].movement, 98);  // 15 March before 20 March
    EXPECT_EQ(out[1].number, 1005);
    EXPECT_EQ(selection_text(herd_selection("", "", "", 101), 101), QStringLiteral("bez omezení"));
}

TEST(LivestockItemLists, TheRecapitulationCountsAGoneCowsDepreciationOnlyInTheYearsTotal) {
    ReportFarm f;
    f.db.exec("UPDATE Zvi_pol SET opravky_0 = 6000, odpis_1 = 500, odpis_2 = 500, odpis_3 = 500, odpis_4 = 500, "
              "odpis_5 = 500, odpis_6 = 500 WHERE Kategorie = 103");
    // A second cow sold in April: the sale cleared its depreciation from April on.
    f.animal(103, 1, 203000000001, 0, nullptr, 4, "2026-04-10", 0, 0, 20000);
    f.db.exec("UPDATE Zvi_pol SET opravky_0 = 4000, odpis_1 = 400, odpis_2 = 400, odpis_3 = 400 WHERE Inv_cislo = 203000000001");
    const QList<HerdRecapitulation> lines = herd_recapitulation(f.db, f.lists, 6);
    ASSERT_EQ(lines.size(), 1);  // the calves (kind 2) never show
    EXPECT_EQ(lines[0].category, 103);
    EXPECT_DOUBLE_EQ(lines[0].month_depreciation, 500);
    EXPECT_DOUBLE_EQ(lines[0].asset_value, 31200);
    EXPECT_DOUBLE_EQ(lines[0].accumulated, 9000);
    EXPECT_DOUBLE_EQ(lines[0].residual(), 22200);
    EXPECT_DOUBLE_EQ(lines[0].year_depreciation, 3000 + 1200);
}
