#include "ledger/core/saldo/open_item_reader.h"
#include "ledger/core/saldo/open_item_table.h"
#include "invoice_journal.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kJournalRows = 1000000;
constexpr int kInvoices = 50000;

// A million rows: 50 000 invoices with a payment each, half of them paid in part.
bench::InvoiceJournal& journal() {
    static bench::InvoiceJournal j(kJournalRows, kInvoices, kInvoices / 2);
    return j;
}

ledger::SaldoChoice current_state() {
    ledger::SaldoChoice c;
    c.output = ledger::SaldoOutput::CurrentPrint;
    c.day = DateValue::fromYmd(2026, 12, 31);
    c.year = 2026;
    return c;
}

// "Tisk" of the current state: the open invoices without matched items into the work table.
void BM_SaldoWorkTable(benchmark::State& state) {
    bench::InvoiceJournal& j = journal();
    for (auto _ : state) {
        auto table = ledger::build_open_item_table(j.db, j.control, current_state(), [](qint64, qint64) { return true; });
        const int rows = j.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table->name())).toInt();
        if (rows != kInvoices) state.SkipWithError("wrong number of open-item rows");
    }
}
BENCHMARK(BM_SaldoWorkTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// The print of the current state reading the work table in its order, By_Tr1 built (as every
// order was before the orders were built on demand) or not (as a run leaves the table now).
void BM_SaldoPrintReadsTheTable(benchmark::State& state) {
    bench::InvoiceJournal& j = journal();
    auto table = ledger::build_open_item_table(j.db, j.control, current_state(), [](qint64, qint64) { return true; });
    if (state.range(0)) ledger::ensure_open_item_order(j.db, table->name(), QStringLiteral("By_Tr1"));
    for (auto _ : state) {
        if (ledger::read_open_items(j.db, table->name(), QStringLiteral("By_Tr1")).size() != size_t(kInvoices))
            state.SkipWithError("wrong number of open-item rows");
    }
}
BENCHMARK(BM_SaldoPrintReadsTheTable)->ArgName("by_tr1_built")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Přerušit" pressed when a tenth of the open-item rows are read: how soon the run gives up.
void BM_SaldoWorkTableInterrupted(benchmark::State& state) {
    bench::InvoiceJournal& j = journal();
    for (auto _ : state) {
        auto table = ledger::build_open_item_table(j.db, j.control, current_state(),
                                                   [](qint64 done, qint64 total) { return done < total / 10; });
        if (table) state.SkipWithError("the run did not stop");
    }
}
BENCHMARK(BM_SaldoWorkTableInterrupted)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
