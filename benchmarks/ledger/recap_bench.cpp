#include "large_journal.h"
#include "ledger/core/firm/month_figures.h"
#include "ledger/core/recap/account_balances.h"
#include "ledger/core/recap/batch_statistics.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kJournalRows = 300000;

// The recapitulation's figures of every month, as the monthly posting reads them first.
void BM_RecapitulationFigures(benchmark::State& state) {
    bench::LargeJournal journal(kJournalRows);
    for (auto _ : state) {
        ledger::Nacti_ucetni_pripady(journal.session);
        benchmark::DoNotOptimize(journal.session.months);
    }
}
BENCHMARK(BM_RecapitulationFigures)->Unit(benchmark::kMillisecond)->Iterations(5);

// The statistics of entered data of one month, by batch.
void BM_MonthStatistics(benchmark::State& state) {
    bench::LargeJournal journal(kJournalRows);
    for (auto _ : state) {
        const ledger::MonthStatistics s = ledger::month_statistics(journal.session.database(), 2026, 6);
        if (s.rows == 0) state.SkipWithError("empty month");
    }
}
BENCHMARK(BM_MonthStatistics)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every account's balance at the end of June.
void BM_AccountBalances(benchmark::State& state) {
    bench::LargeJournal journal(kJournalRows);
    for (auto _ : state) {
        const auto balances = ledger::account_balances(journal.session.database(), 6, 2026, {}, false);
        benchmark::DoNotOptimize(balances);
    }
}
BENCHMARK(BM_AccountBalances)->Unit(benchmark::kMillisecond)->Iterations(5);

// The trial balance of a million-row journal: every account's balance at the end of the year.
void BM_TrialBalanceMillionRows(benchmark::State& state) {
    bench::LargeJournal& journal = bench::shared_large_journal(1000000);
    for (auto _ : state) {
        const auto balances = ledger::account_balances(journal.session.database(), 12, 2026, {}, false);
        if (balances.isEmpty()) state.SkipWithError("no balances");
        benchmark::DoNotOptimize(balances);
    }
}
BENCHMARK(BM_TrialBalanceMillionRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
