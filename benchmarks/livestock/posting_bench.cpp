/*
 * Times the two halves of posting a month of livestock into the ledger: building the posting work
 * from the records, and writing its rows into the journal. PostedHerd supplies both sides, a
 * livestock database with rules and a ledger firm of its own. The shared herd is built once, and
 * the journal benchmark depends on that, because its second repetition must find the lines the
 * first one wrote.
 */
#include "ledger/core/control/ledger_control_record.h"
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/posting/livestock_journal_posting.h"
#include "livestock/core/posting/posting_rules.h"
#include "livestock/core/posting/posting_work.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/livestock_folder.h"
#include "support/firm_fixture.h"

#include <benchmark/benchmark.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

constexpr int kPostedAnimals = 20000, kGroupMovements = 2000;

// A farm of 20 000 animals kept one by one (10 000 cows of the breeding herd depreciated every
// month, 10 000 calves gaining weight, in ten stables) and 2 000 group movements in March, with a
// rule for every movement, posted into a ledger of its own; made once for every benchmark.
struct PostedHerd : test::LivestockFolder {
    // Stands before firm, which is created inside it: members are initialised in the order of
    // declaration and destroyed in reverse.
    test::TempFolder ledger_temp;
    test::FirmFixture firm = test::make_ledger_firm(ledger_temp, QStringLiteral("FIRMA26"));

    PostedHerd() {
        // The analytic account is the category number without its hundreds, so 103 gets 26/3,
        // while 101 and 201 both get 124/1.
        const auto category = [&](int number, int kind) {
            Category c;
            c.number = number;
            c.name = QStringLiteral("Kategorie %1").arg(number);
            c.record_kind = kind;
            c.price_unit = PerPiece;
            c.synthetic_account = kind == ItemRecordsWithAssets ? 26 : 124;
            c.analytic_account = number % 100;
            c.output = 101;
            c.stable_centres = QStringLiteral("01-10:10");
            save_category(db, c);
        };
        category(101, ItemRecords);
        category(103, ItemRecordsWithAssets);
        category(201, GroupRecords);
        lists.load(db);
        // The movement has to match what the records produce: 2 and 51 are the Pohyb values of the
        // group rows, and the 20 of the calves' rule is also passed by work. Account 124 stands in
        // the first four places for movement 2 and in the last four for 51.
        const auto rule = [&](int c, int m, std::array<int, 8> a) {
            LivestockPostingRule r;
            r.category = c;
            r.movement = m;
            r.accounts = a;
            r.natural_units = true;
            save_livestock_posting_rule(db, r);
        };
        rule(103, -1, {551, 0, -1, -1, 86, -1, 0, 0});
        rule(101, 20, {124, -1, 0, 0, 584, 0, -1, -1});
        rule(201, 2, {124, -1, 0, 0, 321, 0, 0, 0});
        rule(201, 51, {584, 0, -1, -1, 124, -1, 0, 0});
        db.transaction([&] {
            double number = 320000000000.0;
            for (int i = 0; i < kPostedAnimals; ++i) {
                // Cows have an even i and so stand in the odd stables, calves in the even ones.
                // That gives ten pairs of category and stable with 2 000 animals each, which is
                // what the summed work has to gather.
                const bool cow = i % 2 == 0;
                QVariantHash row{{"Kategorie", cow ? 103 : 101}, {"Staj", 1 + i % 10}, {"Inv_cislo", number += 7},
                                 {"kg_0", 300 + i % 200}};
                if (cow) {
                    row.insert("kcs_0", 30000 + 10 * (i % 100));
                    // A cow has amounts from 625 to 631 in each of the twelve months, whereas a
                    // calf has a gain in March alone, the month that is posted.
                    for (int m = 1; m <= 12; ++m) row.insert(QStringLiteral("odpis_%1").arg(m), 625 + i % 7);
                } else {
                    row.insert("koruny_0", 12000);
                    row.insert("kg_3", 20 + i % 5);
                    row.insert("Koruny_3", 900 + i % 50);
                }
                db.insert(item_records_table, row);
            }
            // Document and amount both depend on i, so no two movements are alike: i = 0 is 2 400
            // on document 100, and i = 1 is -2 401 on document 101.
            for (int i = 0; i < kGroupMovements; ++i) {
                const bool sale = i % 2 == 1;
                db.insert(group_records_table, {{"Kategorie", 201}, {"Staj", 1 + i % 10}, {"Pohyb", sale ? 51 : 2},
                                                {"Doklad", 100 + i}, {"Datum_pohybu", QDate(2026, 3, 1 + i % 28)},
                                                {"Ksp", sale ? -5 : 5}, {"Kgp", sale ? -60.0 : 60.0},
                                                {"Kcsp", sale ? -2400.0 - i : 2400.0 + i}, {"mesic_zuctovani", 3}});
            }
        });
        ledger::LedgerControlRecord control;
        // The range takes in 551 and 584, the accounts from 500 to 599 that the rules above use.
        control.cost_range1_from = 500;
        control.cost_range1_to = 599;
        control.save(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
    }

    // One flag sets both switches, so depreciation and gains are either summed together or both
    // left animal by animal.
    PostingWork work(bool summed) { return build_posting_work(db, lists, {3, 2026, summed, summed, 20, 21}); }
    LivestockLedger ledger() const { return {firm.ledgerFolder(), firm.ledgerFolder()}; }
};

PostedHerd& posted_herd() {
    static PostedHerd herd;
    return herd;
}

// March's work with depreciation and gains summed per category and stable, or animal by animal.
void BM_PostingWorkOfTheMonth(benchmark::State& state) {
    PostedHerd& herd = posted_herd();
    // Arg(1) runs the summed form and Arg(0) the one animal by animal.
    const bool summed = state.range(0) == 1;
    for (auto _ : state) {
        const PostingWork w = herd.work(summed);
        if (!w.ok()) state.SkipWithError(qPrintable(w.errors.value(0)));
    }
}
BENCHMARK(BM_PostingWorkOfTheMonth)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The month into the journal animal by animal: the first posting writes every line, each later
// one reads them back inside the write and finds nothing to add.
void BM_PostingIntoTheJournal(benchmark::State& state) {
    PostedHerd& herd = posted_herd();
    // Built before the loop, so that the time is that of the journal write alone.
    const PostingWork w = herd.work(false);
    for (auto _ : state) {
        const ledger::PostingResult out = post_livestock_month(w.rows, herd.ledger(), {3, 2026, 77});
        if (!out.posted()) state.SkipWithError(qPrintable(out.message));
        state.counters["rows"] = double(out.row_ids.size());
    }
}
// A repetition calls the function again with a single iteration, which reports the first posting
// and the repeated one separately. More iterations would blend them, and the mean over the two
// repetitions describes neither.
BENCHMARK(BM_PostingIntoTheJournal)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

} // namespace
