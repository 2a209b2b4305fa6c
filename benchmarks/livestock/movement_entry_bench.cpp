/*
 * Times the work behind the animal entry panels: filling the list of 10 000 bulls, then writing
 * two kinds of move and a sale for 500 animals at a time. The benchmarks share one herd, and a
 * write leaves its changes there for whatever runs next. For this reason each timed write gets a
 * new form and a new writer, both made from the present records while the timer is paused. The
 * list benchmark is registered first because it expects the full number of bulls in stable 1.
 */
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/entry/item_panels.h"
#include "livestock/core/records/movement_entry_start.h"
#include "livestock/core/records/record_writer.h"
#include "livestock/windows/animal_list_box.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/livestock_folder.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// The two bull benchmarks take 5 x 500 animals each, so of the 10 000 bulls 5 000 remain in stable
// 1 after both. More iterations or a larger kMarked must stay within that stock, or form marks
// fewer animals than the benchmark's name says.
constexpr int kBulls = 10000, kCows = 5000, kCalves = 5000, kMarked = 500;

// A herd of 20 000 animals kept one by one: 10 000 fattening bulls by weight in stable 1, 5 000
// cows of the breeding herd in stable 1 and 5 000 calves in stable 2; made once for every
// benchmark of the program. Movements are entered in March.
struct LargeHerd : test::LivestockFolder {
    LargeHerd() {
        // Category 100 has no record kind or price unit and gets no animals below; the other three
        // are the ones that add fills.
        for (auto [number, name, kind, unit] : {std::tuple{100, "Skot", 0, 0}, {101, "Telata", int(ItemRecords), int(PerPiece)},
                                                {103, "Krávy", int(ItemRecordsWithAssets), int(PerPiece)},
                                                {104, "Býci", int(ItemRecords), int(PerKilogram)}}) {
            Category c;
            c.number = number;
            c.name = QString::fromUtf8(name);
            c.record_kind = kind;
            c.price_unit = unit;
            // Covers stables 1 and 2, the source and the target that form sets.
            c.permitted_stables = QStringLiteral("01-02");
            // Agrees with the January gain written in add: 20 kg at 45 make the 900 in Koruny_1.
            c.gain_price = 45;
            if (kind == ItemRecordsWithAssets) {
                c.accounting_group = c.depreciation_group = c.tax_group = 1;
                c.accounting_percent = 25;
                c.tax_percent = 20;
                c.classification = QStringLiteral("01.21.10");
            }
            save_category(db, c);
        }
        // These are the movements the write benchmarks enter: 98 for both moves and 51 for the
        // sale.
        for (int m : {51, 98}) {
            MovementType t{0, m, m == 51 ? QStringLiteral("prodej") : QStringLiteral("přesun minus"), 10, true, true, 0};
            save_movement_type(db, t);
        }
        stable(1, QStringLiteral("Kravín"));
        stable(2, QStringLiteral("Teletník"));
        // Must follow the saves above, as form and the writers take categories from these lists.
        lists.load(db);
        db.transaction([&] {
            // Shared by the three calls of add through the reference capture, so numbers go on
            // rising from one category to the next. The bulls end at 320 000 070 000 and the first
            // cow gets 320 000 070 007.
            double number = 320000000000.0;
            const auto add = [&](int category, int stable, int count) {
                for (int i = 0; i < count; ++i) {
                    QVariantHash row{{"Kategorie", category}, {"Staj", stable}, {"Inv_cislo", number += 7},
                                     {"kg_0", 300 + i % 200}, {"kg_1", 20}, {"Koruny_1", 900}};
                    // Cows carry an entry price of 30 000 to 30 990 and twelve monthly amounts of
                    // 625, together 7 500 a year; the other animals have their opening value in
                    // koruny_0 instead.
                    if (category == 103) {
                        row.insert("kcs_0", 30000 + 10 * (i % 100));
                        row.insert("opravky_0", 6000);
                        for (int m = 1; m <= 12; ++m) row.insert(QStringLiteral("odpis_%1").arg(m), 625);
                    } else {
                        row.insert("koruny_0", 12000 + i % 500);
                    }
                    db.insert(item_records_table, row);
                }
            };
            add(104, 1, kBulls);
            add(103, 1, kCows);
            add(101, 2, kCalves);
        });
    }

    // Makes a writer for March 2026 and fills its stock and herd numbers from the database as it
    // stands at the call. A writer kept from before another write would still hold the numbers of
    // that time, so the benchmarks ask for a new one in each iteration. The caller owns it.
    std::unique_ptr<RecordWriter> writer() {
        auto w = std::make_unique<RecordWriter>(db, lists, 3, 2026);
        load_entry_stock(db, lists, 3, w->stock(), w->herd_numbers());
        return w;
    }
};

LargeHerd& large_herd() {
    static LargeHerd herd;
    return herd;
}

// Fills in a panel as a user would, for animals held in stable 1 in March, and marks the first 500
// of them. The animals are read at the call, so a form made after a move no longer lists those
// that left.
ItemPanelForm form(LargeHerd& herd, int panel, int movement, int category) {
    ItemPanelForm f;
    f.panel = panel;
    f.movement = movement;
    f.category = category;
    f.stable = 1;
    f.date = QStringLiteral("20.3.2026");
    f.document = QStringLiteral("31");
    f.text = QStringLiteral("březen");
    f.target_stable = 2;
    // The last argument is true just for a category kept with assets, here 103.
    f.animals = held_animals(herd.db, category, 1, 3, herd.lists.record_kind(category) == ItemRecordsWithAssets);
    // The second condition stops at the end of a list shorter than kMarked.
    for (int i = 0; i < kMarked && i < int(f.animals.size()); ++i) f.animals[i].marked = true;
    return f;
}

// The list a panel of the 10 000 bulls opens with: read, summed at the month and shown.
void BM_AnimalListOpens(benchmark::State& state) {
    LargeHerd& herd = large_herd();
    // Made once outside the loop, so the timing covers refilling a box and not building its
    // widgets. Qt widgets need a QApplication to exist first.
    AnimalListBox box(10, QStringLiteral("Edit106"), true, true, false, nullptr);
    for (auto _ : state) {
        box.fill(held_animals(herd.db, 104, 1, 3, false), 1);
        if (box.list()->count() != kBulls) state.SkipWithError("not every bull listed");
    }
}
BENCHMARK(BM_AnimalListOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

// 500 cows of the breeding herd moved to another stable: each removed and entered again with its
// schedule, in one write action, the herd numbers read again after it.
void BM_MoveOf500Cows(benchmark::State& state) {
    LargeHerd& herd = large_herd();
    for (auto _ : state) {
        state.PauseTiming();
        // Form and writer are both prepared with the timer paused, which leaves the write alone in
        // the measurement.
        const ItemPanelForm f = form(herd, 24, 98, 103);
        auto w = herd.writer();
        state.ResumeTiming();
        QStringList refusal;
        // A refused entry returns false and puts its reasons in refusal; they become the error
        // text, joined by a bar.
        if (!write_item_panel(*w, herd.db, herd.lists, f, 2026, &refusal)) state.SkipWithError(qPrintable(refusal.join('|')));
    }
}
BENCHMARK(BM_MoveOf500Cows)->Unit(benchmark::kMillisecond)->Iterations(5);

// 500 of the 10 000 bulls moved with their weighed kilograms: the correction reaches every bull
// of the list before the 500 leave.
void BM_WeighedMoveOf500Bulls(benchmark::State& state) {
    LargeHerd& herd = large_herd();
    for (auto _ : state) {
        state.PauseTiming();
        ItemPanelForm f = form(herd, 27, 98, 104);
        const WeightTable t = weight_table(f.animals, {});
        // The entered weight is set 250 kg below the one the table works out, so that there is a
        // difference to correct. A table weight of 160 000.4 would be entered as 159 750, since
        // the cast drops the fraction.
        f.kg = QString::number(int(t[0].kg) - 250);
        auto w = herd.writer();
        state.ResumeTiming();
        QStringList refusal;
        if (!write_item_panel(*w, herd.db, herd.lists, f, 2026, &refusal)) state.SkipWithError(qPrintable(refusal.join('|')));
    }
}
BENCHMARK(BM_WeighedMoveOf500Bulls)->Unit(benchmark::kMillisecond)->Iterations(5);

// The sale of 500 bulls.
void BM_SaleOf500Bulls(benchmark::State& state) {
    LargeHerd& herd = large_herd();
    for (auto _ : state) {
        state.PauseTiming();
        // The same bulls as in the weighed move are drawn on, now with panel 29 and movement 51.
        const ItemPanelForm f = form(herd, 29, 51, 104);
        auto w = herd.writer();
        state.ResumeTiming();
        QStringList refusal;
        if (!write_item_panel(*w, herd.db, herd.lists, f, 2026, &refusal)) state.SkipWithError(qPrintable(refusal.join('|')));
    }
}
BENCHMARK(BM_SaleOf500Bulls)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
