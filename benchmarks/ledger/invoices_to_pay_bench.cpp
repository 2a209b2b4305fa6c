#include "ledger/core/payments/open_invoices.h"
#include "invoice_journal.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kJournalRows = 300000;
constexpr int kOpenInvoices = 20000;

// "Faktury k úhradě" from the journal to the list the window shows: the load, its kind filter
// and the first sort.
void BM_InvoicesToPay(benchmark::State& state) {
    // 20 000 invoices still open (a part payment each) and 20 000 paid in full.
    bench::InvoiceJournal journal(kJournalRows, 2 * kOpenInvoices, kOpenInvoices);
    for (auto _ : state) {
        std::vector<ledger::OpenInvoice> all = ledger::load_open_invoices(journal.db, journal.control);
        if (all.size() != size_t(kOpenInvoices)) state.SkipWithError("wrong number of open invoices");
        std::vector<ledger::OpenInvoice> shown;
        const ledger::OpenInvoiceFilter filter;
        for (const ledger::OpenInvoice& i : all)
            if (ledger::passes(i, filter)) shown.push_back(i);
        ledger::sort_open_invoices(shown, ledger::OpenInvoiceOrder::PartnerInvoice);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_InvoicesToPay)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
