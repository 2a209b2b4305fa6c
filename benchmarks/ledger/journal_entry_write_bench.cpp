#include "ledger/core/entry/journal_write.h"
#include "ledger/journal_entry_fixture.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

// A journal of 300 000 rows spread over the twelve months of the year, with its indexes.
void fill_journal(store::Database& db) {
    db.transaction([&] {
        for (int i = 0; i < 300000; ++i)
            db.exec("INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Doklad, Su, Au, St, "
                    "Kcs_MD, Kcs_Dal, "
                    "Text, Puvod, Datum_Zuctovani, Kcs) VALUES (?, 2026, ?, ?, ?, 0, 0, ?, ?, 'faktura', "
                    "'ruční vstup', "
                    "'2026-01-05', ?)",
                    {i % 12 + 1, i % 40 + 1, i / 2, i % 2 ? 211 : 518, i % 2 ? 0.0 : i * 1.5,
                     i % 2 ? i * 1.5 : 0.0, i * 1.5});
    });
}

// Writing a general document of 30 lines (60 rows) into month 3 of that journal.
void BM_WriteThirtyLineDocument(benchmark::State& state) {
    test::EntryFixture f;
    fill_journal(f.db);
    ledger::EntryDocument doc = test::general_document();
    for (int line = 1; line <= ledger::entry_lines; ++line)
        test::set_line(
            doc, line,
            {QString::number(line * 100) + ",50", "518", "", "5", "8", "211", "", "", "", "oprava"});
    int number = 1;
    for (auto _ : state) {
        doc.header.document = QString::number(number++);
        const ledger::WriteOutcome out = write_document(f.db, doc, f.rules, 2026, DateValue::now());
        if (out.row_ids.size() != 60) state.SkipWithError("document not written");
    }
}
BENCHMARK(BM_WriteThirtyLineDocument)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
