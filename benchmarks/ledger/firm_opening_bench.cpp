#include "ledger/core/firm/firm_folders.h"
#include "ledger/core/firm/firm_opening.h"
#include "ledger/core/firm/month_figures.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/tables/ledger_tables.h"
#include "platform/store/database.h"
#include "support/firm_fixture.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

// A firm of 2026 with the model charts in its templates and a journal of `rows` rows over the
// twelve months (every twentieth from the year before), opened once so that its tables are current.
struct OpenedFirm {
    test::TempFolder temp;
    test::FirmFixture firm{temp};

    explicit OpenedFirm(int rows) {
        firm.makeCurrent();
        store::Database templates(firm.templatesFolder());
        for (const char* chart : {"uc_vzor_hos", "uc_vzor_pri"})
            templates.createTable(store::TableBuilder(QString::fromLatin1(chart)).smallInt("Su").build());
        store::Database db(firm.ledgerFolder());
        ledger::create_missing_ledger_tables(db, firm.year(), firm.templatesFolder());
        db.transaction([&] {
            for (int i = 0; i < rows; ++i) {
                const bool earlier = i % 20 == 0;
                db.exec(QStringLiteral(
                            "INSERT INTO Uctovano (Rok_zuctovani, Mesic_zuctovani, Davka, Doklad, Su, Au, "
                            "Kcs_MD, Kcs_Dal, Text, Puvod, Datum_Zapisu) VALUES (?, ?, ?, ?, ?, 0, ?, ?, "
                            "'přijatá faktura', 'ruční vstup', ?)"),
                        {earlier ? 2025 : 2026, 1 + i % 12, 1 + i / 6000, i / 2, i % 7 ? 311 + i % 40 : 0,
                         i % 2 ? QVariant(i * 0.5) : QVariant(), i % 2 ? QVariant() : QVariant(i * 0.5),
                         QStringLiteral("2026-%1-10 08:30:00").arg(1 + i % 12, 2, 10, QLatin1Char('0'))});
            }
        });
        open();
    }

    ledger::LedgerSession open() const {
        ledger::LedgerSession session;
        session.firm = firm.firm();
        session.year = firm_year(session.firm);
        ledger::zaloz_soubory(session, {});
        ledger::Nacti_ucetni_pripady(session);
        return session;
    }
};

// Opening the firm up to its month figures, as the main window does for a chosen firm.
void BM_OpenFirmWithLargeJournal(benchmark::State& state) {
    const OpenedFirm firm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ledger::LedgerSession session = firm.open();
        if (session.journalRows != state.range(0)) state.SkipWithError("journal rows missing");
        benchmark::DoNotOptimize(session.months);
    }
}
BENCHMARK(BM_OpenFirmWithLargeJournal)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The month figures alone over the same journal.
void BM_MonthFiguresOfLargeJournal(benchmark::State& state) {
    const OpenedFirm firm(static_cast<int>(state.range(0)));
    ledger::LedgerSession session = firm.open();
    for (auto _ : state) {
        ledger::Nacti_ucetni_pripady(session);
        benchmark::DoNotOptimize(session.months);
    }
}
BENCHMARK(BM_MonthFiguresOfLargeJournal)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
