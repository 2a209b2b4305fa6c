#include "large_journal.h"
#include "ledger/windows/browse/journal_browse_window.h"
#include "platform/store/table_cursor.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kJournalRows = 300000;

// The browse window made and shown as the main menu shows it: cursor opened in row order, last row
// current, count taken, the grid painted at the end.
void BM_BrowseOpensAtTheEndOfTheJournal(benchmark::State& state) {
    bench::LargeJournal journal(kJournalRows);
    for (auto _ : state) {
        ledger::JournalBrowseWindow w(journal.session);
        w.setCorrectionOffered(false);
        w.useRowOrder();
        w.show();
        QApplication::processEvents();
        if (w.journal().position() != kJournalRows - 1) state.SkipWithError("not on the last row");
        w.hide();
    }
}
BENCHMARK(BM_BrowseOpensAtTheEndOfTheJournal)->Unit(benchmark::kMillisecond)->Iterations(5);

// The kept window shown again: the journal re-read for rows written meanwhile, then the end.
void BM_BrowseShownAgain(benchmark::State& state) {
    bench::LargeJournal journal(kJournalRows);
    ledger::JournalBrowseWindow w(journal.session);
    w.show();
    w.hide();
    for (auto _ : state) {
        w.show();
        QApplication::processEvents();
        w.hide();
    }
}
BENCHMARK(BM_BrowseShownAgain)->Unit(benchmark::kMillisecond)->Iterations(5);

// Choosing "SU-AU-stř-měs-dokl" in the open window.
void BM_BrowseChangesToAccountOrder(benchmark::State& state) {
    bench::LargeJournal journal(kJournalRows);
    ledger::JournalBrowseWindow w(journal.session);
    w.show();
    auto* list = w.findChild<QComboBox*>(QStringLiteral("cbTrideni"));
    int item = 5;
    for (auto _ : state) {
        list->setCurrentIndex(item);
        emit list->activated(item);
        QApplication::processEvents();
        item = item == 5 ? 0 : 5;
    }
}
BENCHMARK(BM_BrowseChangesToAccountOrder)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
