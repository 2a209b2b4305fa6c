#include "assets/core/asset_session.h"
#include "assets/core/card/asset_card_entries.h"
#include "assets/core/posting/monthly_asset_posting.h"
#include "assets/core/tables/asset_tables.h"
#include "assets/windows/asset_register_window.h"
#include "ledger/core/control/ledger_control_record.h"
#include "platform/store/database.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

constexpr int kAssets = 10000;

// A register of 10 000 assets in twenty accounting groups, computed by the card, with posting
// rules for every code; made once for every benchmark of the program.
struct LargeRegister {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp, QStringLiteral("FIRMA26"));
    AssetSession session;

    LargeRegister() {
        session.firm = firm.firm();
        session.year = firm.year();
        session.ledgerFolder = firm.ledgerFolder();
        session.assetsFolder = firm.assetsFolder();
        session.firmLabel = QStringLiteral("Zkušební  |  2026  |  FIRMA26");
        ledger::LedgerControlRecord::load_or_create(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        session.db = std::make_unique<store::Database>(firm.assetsFolder());
        create_missing_asset_tables(*session.db);
        session.db->transaction([&] {
            for (int code = 1; code <= 20; ++code) {
                AssetPostingRule r;
                r.code = code;
                r.debit = {551, code, -1, -1};
                r.credit = {82, code, 0, 0};
                save_posting_rule(*session.db, r);
            }
            for (int i = 0; i < kAssets; ++i) {
                AssetCardEntries card;
                card.setText("Inv_cislo", QString::number(100000 + i));
                card.setText("Nazev", QStringLiteral("Majetek %1").arg(i));
                card.setAmount("Vstupni_cena_ucetni_11", 10000 + (i % 997) * 1000);
                card.setText("Ucetni_procento", QString::number(5 + i % 20));
                card.setText("Mesic_zarazeni", QString::number(1 + i % 12));
                card.setText("Rok_zarazeni", QString::number(session.year - i % 8));
                card.setText("Kod_zarazeni", "1");
                card.setText("Kod_vyrazeni", "2");
                card.setText("Ucetni_skupina", QString::number(1 + i % 20));
                card.setText("Stredisko", QString::number(i % 10));
                card.setText("Vykon", QString::number(100 + i % 50));
                recompute_card_accounting(card, session.year);
                save_asset_card(*session.db, card, std::nullopt);
            }
        });
    }
};

LargeRegister& large_register() {
    static LargeRegister r;
    return r;
}

void BM_RegisterBrowserOpens(benchmark::State& state) {
    LargeRegister& r = large_register();
    for (auto _ : state) {
        AssetRegisterWindow w(r.session);
        w.openList();
        QApplication::processEvents();
        if (w.rowCount() != kAssets) state.SkipWithError("not every asset listed");
    }
}
BENCHMARK(BM_RegisterBrowserOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration posts a month not posted before.
void BM_PostMonth(benchmark::State& state) {
    LargeRegister& r = large_register();
    int month = 0;
    for (auto _ : state) {
        const AssetPostingOutcome out = post_asset_month(*r.session.db, r.session.ledgerFolder, {++month, r.session.year, 1, false});
        if (!out.posted() || out.result.row_ids.isEmpty())
            state.SkipWithError(("month not posted: " + out.result.message).toStdString().c_str());
    }
}
BENCHMARK(BM_PostMonth)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same month again: every earlier row is read and netted, nothing is left to write.
void BM_PostMonthAgain(benchmark::State& state) {
    LargeRegister& r = large_register();
    post_asset_month(*r.session.db, r.session.ledgerFolder, {12, r.session.year, 1, false});
    for (auto _ : state) {
        const AssetPostingOutcome out = post_asset_month(*r.session.db, r.session.ledgerFolder, {12, r.session.year, 1, false});
        if (!out.posted() || !out.result.row_ids.isEmpty()) state.SkipWithError("the month posted again");
    }
}
BENCHMARK(BM_PostMonthAgain)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
