/*
 * Times upgrade_firm_tables in two cases: a firm that an earlier call has already upgraded, and a
 * journal that lacks six columns of its present definition. The second case builds the old journal
 * once in a folder apart and copies it into the firm before each timed call, since an upgraded
 * file would turn the next iteration into the first case.
 */
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/table_upgrade/aktualizuj.h"
#include "support/firm_fixture.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

// The current firm: ledger tables created and already brought up to date once.
void BM_UpgradeOfCurrentFirm(benchmark::State& state) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    // This untimed call does whatever the new tables still need, so the loop measures a repeated
    // upgrade.
    table_upgrade::upgrade_firm_tables(firm.firmFolder());
    for (auto _ : state) {
        const auto report = table_upgrade::upgrade_firm_tables(firm.firmFolder());
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_UpgradeOfCurrentFirm)->Unit(benchmark::kMillisecond);

// A journal of 300 000 rows from before the control-statement columns.
void BM_UpgradeOfJournalWithoutControlStatement(benchmark::State& state) {
    test::TempFolder temp;
    const test::FirmFixture firm(temp);
    const QString source = temp.mkdir("vzor");
    {
        store::TableDef old = ledger::journal_table_def();
        // The index is looked up anew for each name, because a removal shifts the fields behind
        // it.
        for (const char* gone : {"KH_SEKCE", "DATUM_PD", "KH_PREDMET", "KH_REZIM", "KH_POMER", "KH_44ZDPH"})
            old.fields.removeAt(old.fieldIndex(QString::fromLatin1(gone)));
        store::Database db(source);
        db.createTable(old);
        db.transaction([&] {
            for (int i = 0; i < 300000; ++i)
                db.exec("INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Doklad, Su, Au, Kcs_MD, Text, "
                        "Puvod, Datum_vystaveni, Kcs) VALUES (?, 2026, 1, ?, ?, 0, ?, 'faktura', 'ruční vstup', "
                        "'2026-01-05', ?)",
                        {i % 12 + 1, i / 2, 311 + i % 50, i * 1.5, i * 1.5});
        });
    }
    // The block above has ended the life of its database object before the file is copied.
    const QString source_file = source + "/Uctovano.db";
    const QString target_file = firm.ledgerFolder() + "/Uctovano.db";
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy refuses to overwrite a file, so the journal upgraded by the last iteration
        // must go first.
        QFile::remove(target_file);
        QFile::copy(source_file, target_file);
        state.ResumeTiming();
        const auto report = table_upgrade::upgrade_firm_tables(firm.firmFolder());
        if (!report.clean()) state.SkipWithError("upgrade not clean");
    }
}
BENCHMARK(BM_UpgradeOfJournalWithoutControlStatement)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
