#include "large_journal.h"
#include "ledger/core/browse/filter_table.h"
#include "ledger/core/browse/journal_search.h"
#include "ledger/core/check/full_check.h"
#include "ledger/core/work_table.h"
#include "platform/store/table_cursor.h"

#include <benchmark/benchmark.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

constexpr int kJournalRows = 1000000;
constexpr int kSoughtRow = 987654;

// The million-row journal with one row of its own text near the end.
bench::LargeJournal& journal() {
    bench::LargeJournal& j = bench::shared_large_journal(kJournalRows);
    static const bool marked = [&] {
        j.session.database().exec("UPDATE Uctovano SET Text = 'hledaný řádek' WHERE Pocitadlo = ?", {kSoughtRow});
        return true;
    }();
    (void)marked;
    return j;
}

void land_on(benchmark::State& state, const JournalSearch& search) {
    bench::LargeJournal& j = journal();
    store::TableCursor cursor(j.session.database(), journal_table_name);
    cursor.first();
    for (auto _ : state) {
        if (!find_in_journal(cursor, search, j.session.year) || cursor.bookmark() != kSoughtRow)
            state.SkipWithError("did not land on the row");
    }
}

void BM_SearchByText(benchmark::State& state) {
    JournalSearch s;
    s.text = QStringLiteral("HLEDANý");
    s.period = SearchPeriod::Both;
    land_on(state, s);
}
BENCHMARK(BM_SearchByText)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SearchByAmount(benchmark::State& state) {
    JournalSearch s;
    s.numbers[8] = QString::number((kSoughtRow - 1) * 1.25, 'f', 2).replace('.', ','); // row n holds (n - 1) * 1.25
    s.period = SearchPeriod::Both;
    land_on(state, s);
}
BENCHMARK(BM_SearchByAmount)->Unit(benchmark::kMillisecond)->Iterations(5);

// Documents 0-49 999: 100 000 rows of the million, copied into a work table in row order.
void BM_FilterHundredThousandRows(benchmark::State& state) {
    bench::LargeJournal& j = journal();
    store::TableCursor cursor(j.session.database(), journal_table_name);
    FilterEntry entry;
    entry.from[flDocument] = QStringLiteral("0");
    entry.to[flDocument] = QStringLiteral("49999");
    entry.withOpening = true;
    const FilterBounds bounds = nastav_meze(entry);
    for (auto _ : state) {
        WorkTable table(j.session.database(), filter_table_def());
        fill_filter_table(cursor, bounds, j.session.year, table);
        state.PauseTiming();
        const qint64 copied = j.session.database().scalar("SELECT COUNT(*) FROM " + table.name()).toLongLong();
        if (copied != 100000) state.SkipWithError("not 100 000 rows");
        table.drop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilterHundredThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullCheck(benchmark::State& state) {
    bench::LargeJournal& j = journal();
    const QStringList chart{QStringLiteral("211000") + QString(20, '.') + QStringLiteral("0099")};
    const QStringList none;
    const FullCheckRules rules{j.session.control, chart, none, none, j.session.year};
    for (auto _ : state) {
        const std::optional<FullCheckLists> lists = run_full_check(j.session.database(), rules, {});
        if (!lists || lists->accounts.isEmpty()) state.SkipWithError("no result");
    }
}
BENCHMARK(BM_FullCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
