#include "large_journal.h"

#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/outputs/journal_print.h"
#include "ledger/core/outputs/universal_output_report.h"
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "platform/report/report_template.h"
#include "support/checkout_paths.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

// The summary over a million journal rows, sorted and summed by synthetic account and month.
void BM_UniversalOutputSummary(benchmark::State& state) {
    bench::LargeJournal& j = bench::shared_large_journal(1000000);
    ledger::UniversalEntries e;
    e.sort = {QStringLiteral("5"), QStringLiteral("1"), QString(), QString()};
    e.groups = {QStringLiteral("1"), QStringLiteral("5"), QString(), QString()};
    for (auto _ : state) {
        const ledger::PreparedBook book =
            ledger::universal_output_book(j.session.database(), ledger::read_firm_setup(j.session.database()), 2026, e, false);
        report::ReportDocument doc(book.report, book.sources);
        doc.run_to_end();
        state.counters["pages"] = doc.page_count();
    }
}
BENCHMARK(BM_UniversalOutputSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

// One month of 100 000 journal rows printed through the journal template into a PDF.
void BM_JournalPrintMonthToPdf(benchmark::State& state) {
    static bench::LargeJournal j(102565, 1);  // 2 565 rows of the year before, 100 000 in January
    const report::Report form = report::load_template(
        report::template_file(morvel::test::shipped_data(QStringLiteral("sablony")), ledger::journal_print_template));
    ledger::JournalPrintEntries e;
    e.month_from = e.month_to = QStringLiteral("1");
    int pages = 0;
    for (auto _ : state) {
        report::ReportDocument doc(form, ledger::journal_print_sources(j.session.database(), 2026, j.session.firm, e));
        report::write_pdf(doc, j.temp.file(QStringLiteral("denik.pdf")));
        pages += doc.page_count();
        state.counters["pages"] = doc.page_count();
    }
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JournalPrintMonthToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
