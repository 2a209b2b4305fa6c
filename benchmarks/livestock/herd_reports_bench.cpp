/*
 * Times five livestock reports over one generated year of animals. Each benchmark fetches the
 * shared herd before its loop, so building it is not timed, and then measures two steps together:
 * the query that collects the figures, and the function that turns them into the sources of a
 * printed report. DoNotOptimize keeps the result of the second step from being discarded as
 * unused.
 */
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/reports/animal_journal.h"
#include "livestock/core/reports/feed_days.h"
#include "livestock/core/reports/herd_stock.h"
#include "livestock/core/reports/item_lists.h"
#include "livestock/core/reports/movement_statistics.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/livestock_folder.h"

#include <benchmark/benchmark.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// A herd of 20 000 item records with a year of movements: every animal gains weight each month,
// 2 000 enter during the year and 2 000 leave; piglets kept as a group move 40 times a month.
struct YearHerd : test::LivestockFolder {
    YearHerd() {
        // The type of the list is deduced from its first element, so that one is spelled
        // std::tuple and its enum values are cast to int; the braced elements after it then
        // convert to the same tuple of three ints.
        for (auto [number, kind, unit] : {std::tuple{101, int(ItemRecords), int(PerPiece)},
                                          {103, int(ItemRecordsWithAssets), int(PerPiece)},
                                          {104, int(ItemRecords), int(PerKilogram)}, {201, int(GroupRecords), int(PerKilogram)}}) {
            Category c;
            c.number = number;
            c.name = QStringLiteral("Kategorie %1").arg(number);
            c.record_kind = kind;
            c.price_unit = unit;
            save_category(db, c);
        }
        for (int s = 1; s <= 4; ++s) stable(s, QStringLiteral("Stáj %1").arg(s));
        // Loaded after the categories and stables are saved, as the reports get their code lists
        // from here and not from the rows just written.
        lists.load(db);
        // One transaction holds the inserts of the whole year, which spares a commit for each row.
        db.transaction([&] {
            const int categories[] = {101, 103, 104};
            for (int i = 0; i < 20000; ++i) {
                // Category and stable rotate independently, so every category occurs in every
                // stable. With i = 4 the animal falls in category 103 and stable 1, weighs 304 kg
                // and has kcs_0 at 30000, which is zero outside category 103. The number starts
                // from a double because 320 000 000 000 does not fit a 32-bit int; a double still
                // holds such whole numbers exactly.
                QVariantHash row{{"Kategorie", categories[i % 3]}, {"Staj", 1 + i % 4}, {"Inv_cislo", 320000000000.0 + i},
                                 {"kg_0", 300 + i % 200}, {"koruny_0", 12000}, {"kcs_0", i % 3 == 1 ? 30000 : 0}};
                // Over the twelve months an animal gains 240 kg and 10 800 in value.
                for (int m = 1; m <= 12; ++m) {
                    row.insert(QStringLiteral("kg_%1").arg(m), 20);
                    row.insert(QStringLiteral("Koruny_%1").arg(m), 900);
                }
                // An animal enters, leaves or does neither, but not both. The months follow from
                // i: multiples of 10 are even, so entries fall in odd months (i = 10 gives
                // November), while leavings have an odd i and fall in even months (i = 5 gives
                // June). A report for June therefore meets leavings in its own month, but no item
                // entries.
                if (i % 10 == 0) {
                    const int month = 1 + i % 12;
                    row.insert("mesic_zuctovani_zar", month);
                    row.insert("Datum_zarazeni", QStringLiteral("2026-%1-05").arg(month, 2, 10, QLatin1Char('0')));
                } else if (i % 10 == 5) {
                    const int month = 1 + i % 12;
                    row.insert("mesic_zuctovani_vyr", month);
                    row.insert("Datum_vyrazeni", QStringLiteral("2026-%1-20").arg(month, 2, 10, QLatin1Char('0')));
                    row.insert("Pohyb_vyr", 51);
                }
                db.insert(item_records_table, row);
            }
            // A month has 20 movements of +5 pieces and 20 of -3, which leaves +40 pieces, +800 kg
            // and +40 000 in value. The day wraps after 28, so the date exists in February too: k
            // = 28 is dated the 1st again.
            for (int m = 1; m <= 12; ++m)
                for (int k = 0; k < 40; ++k)
                    db.insert(group_records_table,
                              {{"Kategorie", 201}, {"Staj", 1 + k % 4}, {"Pohyb", k % 2 ? 51 : 2}, {"Ksp", k % 2 ? -3 : 5},
                               {"Kgp", k % 2 ? -60.0 : 100.0}, {"Kcsp", k % 2 ? -3000.0 : 5000.0}, {"mesic_zuctovani", m},
                               {"Datum_pohybu", QStringLiteral("2026-%1-%2").arg(m, 2, 10, QLatin1Char('0')).arg(1 + k % 28, 2, 10, QLatin1Char('0'))}});
        });
    }
};

// The static is built by the first benchmark that asks for it and serves the others, so a run
// filtered to other benchmarks does not pay for it.
YearHerd& year_herd() {
    static YearHerd herd;
    return herd;
}

void BM_StockAtTheEndOfJune(benchmark::State& state) {
    YearHerd& h = year_herd();
    for (auto _ : state) {
        const auto stock = herd_stock(h.db, h.lists, {}, 6, true);
        benchmark::DoNotOptimize(herd_stock_sources(stock, h.lists));
    }
}
BENCHMARK(BM_StockAtTheEndOfJune)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FeedDaysOfDecember(benchmark::State& state) {
    YearHerd& h = year_herd();
    for (auto _ : state) {
        // The year comes before the month here, but after it in feed_days_summary_sources below; a
        // swapped pair would still compile.
        const auto tables = feed_day_tables(h.db, 2026, 12, FeedDayScope::ByDate);
        benchmark::DoNotOptimize(feed_days_summary_sources(tables, h.lists, 12, 2026));
    }
}
BENCHMARK(BM_FeedDaysOfDecember)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AnimalJournalOfJune(benchmark::State& state) {
    YearHerd& h = year_herd();
    JournalOptions options;
    options.year = 2026;
    for (auto _ : state) {
        // The same options go to the query and to the sources, so a change to them reaches both
        // steps.
        const auto journal = animal_journal(h.db, h.lists, {}, 6, options);
        benchmark::DoNotOptimize(animal_journal_sources(journal, h.lists, options));
    }
}
BENCHMARK(BM_AnimalJournalOfJune)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MovementStatisticsOfTheYear(benchmark::State& state) {
    YearHerd& h = year_herd();
    for (auto _ : state) {
        const auto lines = movement_statistics(h.db, h.lists, statistics_period("4", "6", "", ""), 20, 21);
        benchmark::DoNotOptimize(movement_statistics_sources(lines, h.lists));
    }
}
BENCHMARK(BM_MovementStatisticsOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ItemListOfJune(benchmark::State& state) {
    YearHerd& h = year_herd();
    for (auto _ : state) {
        // 101 is the category of every third animal, 6 667 of the 20 000 item records. The order
        // is given here and again to item_list_sources, and the two should stay equal.
        const auto animals = item_list_animals(h.db, herd_selection("", "", "", 101), 6, ItemListOrder::CategoryStable);
        benchmark::DoNotOptimize(item_list_sources(ItemListKind::Items, animals, h.lists, ItemListOrder::CategoryStable));
    }
}
BENCHMARK(BM_ItemListOfJune)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
