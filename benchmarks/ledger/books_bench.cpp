#include "ledger/core/books/book_runs.h"
#include "ledger/core/books/trial_balance_table.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "support/firm_fixture.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kRows = 1000000;
constexpr int kAccounts = 2000;

// A firm of 2026 whose journal holds a million rows over 2 000 analytic accounts (667 synthetic
// accounts with three analytic accounts each), five cost centres, every month and a few percent
// from the year before.
struct BooksJournal {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp);
    ledger::LedgerSession session;

    BooksJournal() {
        session.firm = firm.firm();
        session.ledgerFolder = firm.ledgerFolder();
        session.year = firm.year();
        session.db = std::make_unique<store::Database>(firm.ledgerFolder());
        session.control.cash_account = 211;
        store::Database& db = session.database();
        db.transaction([&] {
            for (int i = 0; i < kRows; ++i) {
                const int account = i % kAccounts;
                const bool earlier = i % 40 == 0;
                const int month = earlier ? 12 : 1 + (i * 12 / kRows);
                db.exec(QStringLiteral("INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Datum_Zuctovani, "
                                       "Doklad, Su, Au, St, Vykon, Kcs_MD, Kcs_Dal, Text, Puvod, Kcs) VALUES "
                                       "(?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'faktura za služby', 'ruční vstup', ?)"),
                        {month, earlier ? 2025 : 2026, 1 + (i % 25000) / 500,
                         QStringLiteral("2026-%1-15").arg(month, 2, 10, QLatin1Char('0')), i / 2,
                         100 + account / 3, account % 3, i % 5, i % 2 ? QVariant(i * 1.25) : QVariant(),
                         i % 2 ? QVariant() : QVariant(i * 1.25), i * 1.25});
            }
        });
    }
};

BooksJournal& journal() {
    static BooksJournal built;
    return built;
}

// The trial balance's work table over the whole journal: by cost centre (every row read) and for
// the firm (read from the balances index).
void BM_TrialBalanceWorkTable(benchmark::State& state) {
    BooksJournal& j = journal();
    for (auto _ : state) {
        const auto table = ledger::build_trial_balance_table(
            j.session.database(), ledger::BookPeriod::of(2026, 1, 12), state.range(0) != 0, {});
        if (!table) state.SkipWithError("interrupted");
    }
}
BENCHMARK(BM_TrialBalanceWorkTable)->ArgName("po_strediscich")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the button to the first page drawn in the preview: a general ledger of the whole year.
void BM_GeneralLedgerFirstPage(benchmark::State& state) {
    BooksJournal& j = journal();
    for (auto _ : state) {
        const ledger::PreparedBook book =
            ledger::general_ledger_book(j.session, ledger::BookPeriod::of(2026, 1, 12), false);
        report::ReportDocument doc(book.report, book.sources);
        while (doc.complete_pages() < 1 && !doc.step(200)) {
        }
        benchmark::DoNotOptimize(doc.page_image(0, 96));
    }
}
BENCHMARK(BM_GeneralLedgerFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole general ledger of one month (about 83 000 journal rows) written as a PDF.
void BM_GeneralLedgerMonthToPdf(benchmark::State& state) {
    BooksJournal& j = journal();
    for (auto _ : state) {
        const ledger::PreparedBook book =
            ledger::general_ledger_book(j.session, ledger::BookPeriod::of(2026, 6, 6), true);
        report::ReportDocument doc(book.report, book.sources);
        report::write_pdf(doc, j.temp.file(QStringLiteral("hlavni_kniha.pdf")));
        state.counters["pages"] = doc.page_count();
    }
}
BENCHMARK(BM_GeneralLedgerMonthToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
