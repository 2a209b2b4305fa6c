#include "platform/store/database.h"
#include "service/core/morvel9/morvel9_export.h"
#include "service/core/morvel9/morvel9_schema.h"
#include "support/firebird_scratch.h"
#include "support/firm_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace morvel;
using namespace morvel::service;

namespace {

// A firm of 2023 whose journal holds `rows` invoice rows with every exported field filled:
// addresses, VAT bands, tax identifiers, bank accounts, dates and entry times.
struct ExportedJournal {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp, QStringLiteral("AGRO23"));

    explicit ExportedJournal(int rows) {
        store::Database db(firm.ledgerFolder());
        db.transaction([&] {
            for (int i = 0; i < rows; ++i) {
                const int month = 1 + i % 12;
                const double base = 100 + (i % 5000) * 1.37;
                db.exec(QStringLiteral(
                            "INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Doklad, Datum_Zuctovani, "
                            "Datum_vystaveni, Datum_splatnosti, Datum_Zdanitelneho_plneni, Su, Au, St, Vykon, Kcs_MD, "
                            "Kcs_Dal, Kcs, Text, Cfa, Puvod, Datum_Zapisu, Dod_odb, A1, A2, A3, A4, DPH22_kod, "
                            "DPH22_zaklad, DPH22_Kcs, DPH_Doklad, Dic, Banka, KH_SEKCE, KH_POMER, KH_44ZDPH) VALUES "
                            "(?, 2023, ?, ?, ?, ?, ?, ?, ?, 0, 1, 0, ?, ?, ?, 'faktura za služby', ?, 'faktury', "
                            "'2023-03-01 10:15:00', ?, 'Zemědělská a.s.', 'Jan Novák', 'Hlavní 12', "
                            "'370 01 České Budějovice', 1, ?, ?, 'FV2023', 'CZ 25596641', '123456789/0800', 'A4', 0, 0)"),
                        {month, 1 + i / 500, i / 2, QStringLiteral("2023-%1-15").arg(month, 2, 10, QLatin1Char('0')),
                         QStringLiteral("2023-%1-10").arg(month, 2, 10, QLatin1Char('0')),
                         QStringLiteral("2023-%1-24").arg(month, 2, 10, QLatin1Char('0')),
                         QStringLiteral("2023-%1-10").arg(month, 2, 10, QLatin1Char('0')), i % 2 ? 311 : 604,
                         i % 2 ? base * 1.21 : 0.0, i % 2 ? 0.0 : base, base * 1.21, 2023000.0 + i / 2, 1 + i % 300,
                         base, base * 0.21});
            }
        });
    }
};

// The journal of 300 000 rows exported into a database file of the embedded engine: read from the
// ledger's table, every value converted, one insert a row, the whole table one transaction.
void BM_Morvel9ExportOfTheJournal(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    static std::unique_ptr<ExportedJournal> journal;
    if (!journal) journal = std::make_unique<ExportedJournal>(rows);
    test::FirebirdScratch target;
    create_morvel9_database(target.settings());
    ExportProgress quiet;
    for (auto _ : state) run_morvel9_export({journal->firm.firmFolder(), target.settings(), {"scUctovano"}}, quiet);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Morvel9ExportOfTheJournal)->Arg(300000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
