#include "ledger/core/firm/firm_setup.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "stock/core/cards/stock_card.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/movements/movement_writer.h"
#include "stock/core/prints/price_list_print.h"
#include "stock/core/prints/stock_accounts.h"
#include "stock/core/stock_session.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/windows/monthly_movements_window.h"
#include "stock/windows/movements_browser_window.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace morvel;
using namespace morvel::stock;

namespace {

constexpr int kCards = 5000;
constexpr int kMovements = 100000;

MovementRequest movement(QRandomGenerator& random, bool issue) {
    MovementRequest r;
    r.month = 1 + random.bounded(12);
    r.code = issue ? 60 : 10;
    r.date = DateValue::fromYmd(2026, r.month, 1 + random.bounded(28));
    r.document = 1 + random.bounded(99999);
    r.quantity = random.bounded(1, 50000) / 1000.0;
    r.price = random.bounded(1, 2000000) / 1000.0;
    r.text = QStringLiteral("Zkouška");
    return r;
}

// A stock folder of 5 000 cards and 100 000 receipts and issues, entered through the movement
// write as the entry window writes them; made once for every benchmark of the program.
struct LargeStore {
    test::TempFolder temp;
    StockSession session;
    std::vector<qint64> cards;
    double enterSeconds = 0;

    LargeStore() {
        session.db = std::make_unique<store::Database>(temp.path());
        session.control = StockControlRecord::defaults("/");
        session.firmLabel = QStringLiteral("Zkušební  |  2026  |  FIRMA26");
        create_missing_stock_tables(*session.db);
        session.db->transaction([&] {
            for (int i = 0; i < kCards; ++i) {
                StockCard c;
                c.store = 1 + i % 3;
                c.group = i % 40;
                c.nomenclature = QStringLiteral("N%1").arg(i, 6, 10, QLatin1Char('0'));
                c.name = QStringLiteral("Položka %1").arg(i);
                c.unit = QStringLiteral("ks");
                insert_card(*session.db, c);
                cards.push_back(c.id);
            }
        });
        QRandomGenerator random(7);
        QElapsedTimer clock;
        clock.start();
        for (int written = 0; written < kMovements;) {
            session.db->transaction([&] {
                for (int i = 0; i < 1000; ++i, ++written)
                    append_movement(*session.db, session.control, cards[random.bounded(kCards)],
                                    movement(random, random.bounded(3) == 0));
            });
        }
        enterSeconds = clock.elapsed() / 1000.0;
    }

    // Cards whose value or quantity differs from the sums of their movements by a haller or more.
    int cardsOffTheirMovements() {
        QHash<QString, std::pair<AmountSum, AmountSum>> sums;
        store::Query q = session.db->query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura, mnozstvi, celkem_Kc FROM Pohyby"));
        while (q.next()) {
            auto& s = sums[q.value(0).toString() + '/' + q.value(1).toString() + '/' + q.value(2).toString()];
            s.first.add(q.value(3).toDouble());
            s.second.add(q.value(4).toDouble());
        }
        int off = 0;
        store::Query c = session.db->query(QStringLiteral("SELECT sklad, mat_sk, Nomenklatura, mnozstvi, Kcs_celkem FROM cenik"));
        while (c.next()) {
            const auto s = sums.value(c.value(0).toString() + '/' + c.value(1).toString() + '/' + c.value(2).toString());
            if (std::abs(s.first.value() - c.value(3).toDouble()) > 0.0005 ||
                std::abs(s.second.value() - c.value(4).toDouble()) > 0.005)
                ++off;
        }
        return off;
    }
};

LargeStore& large_store() {
    static LargeStore store;
    return store;
}

// 100 000 movements entered in transactions of 1 000; the counter says how many cards end off
// the sums of their own movements (0: the moving average is exact to the haller).
void BM_EnterHundredThousandMovements(benchmark::State& state) {
    LargeStore& store = large_store();
    for (auto _ : state) state.SetIterationTime(store.enterSeconds);
    state.counters["ms_per_movement"] = store.enterSeconds * 1000 / kMovements;
    state.counters["cards_off"] = store.cardsOffTheirMovements();
}
BENCHMARK(BM_EnterHundredThousandMovements)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// One receipt or issue saved from the entry window: its own transaction over card and movement.
void BM_RecordOneMovement(benchmark::State& state) {
    LargeStore& store = large_store();
    QRandomGenerator random(11);
    for (auto _ : state)
        record_movement(*store.session.db, store.session.control, store.cards[random.bounded(kCards)],
                        movement(random, random.bounded(3) == 0));
}
BENCHMARK(BM_RecordOneMovement)->Unit(benchmark::kMillisecond)->Iterations(200);

// "Zadávání měsíčních pohybů" opened on the 5 000 cards and painted.
void BM_MonthlyMovementsOpens(benchmark::State& state) {
    LargeStore& store = large_store();
    for (auto _ : state) {
        MonthlyMovementsWindow w(store.session);
        w.show();
        QApplication::processEvents();
        if (w.grid()->model()->rowCount() != kCards) state.SkipWithError("not every card listed");
        w.hide();
    }
}
BENCHMARK(BM_MonthlyMovementsOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Prohlížení pohybů" opened on the 100 000 movements, on the last one.
void BM_MovementsBrowserOpens(benchmark::State& state) {
    LargeStore& store = large_store();
    for (auto _ : state) {
        MovementsBrowserWindow w(store.session);
        w.show();
        QApplication::processEvents();
        w.hide();
    }
}
BENCHMARK(BM_MovementsBrowserOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

// The price list of every card reconstructed to the end of June from the 100 000 movements: the
// movements after the cut-off summed once, the 5 000 cards valued, filtered and sorted.
void BM_PriceListAtMonthEnd(benchmark::State& state) {
    LargeStore& store = large_store();
    PriceListRequest request;
    request.order.sort = {"1", "2", "3"};
    request.priceFrom = "-999999999999";  // a card issued below zero has a negative price
    for (auto _ : state) {
        const LaterMovements later = LaterMovements::read(*store.session.db, {6, {}});
        const auto rows = price_list_rows(*store.session.db, request, later);
        if (!rows || rows->size() != size_t(kCards)) state.SkipWithError("not every card listed");
    }
}
BENCHMARK(BM_PriceListAtMonthEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// The itemised price list of the 5 000 cards at the end of June, sums by group and store, until
// its first page is laid out as the preview shows it.
void BM_ItemisedPriceListFirstPage(benchmark::State& state) {
    LargeStore& store = large_store();
    PriceListRequest request;
    request.order.sort = {"1", "2", "3"};
    request.order.sums = {"2", "1", ""};
    for (auto _ : state) {
        const LaterMovements later = LaterMovements::read(*store.session.db, {6, {}});
        const auto rows = price_list_rows(*store.session.db, request, later);
        const PrintLines lines = itemised_price_list_lines(*rows, request, StockAccounts::read(*store.session.db));
        report::ReportDocument doc(itemised_price_list_report(),
                                   stock_print_sources(lines, ledger::FirmSetup(), 2026, price_list_texts(request, 2026, true)));
        while (doc.complete_pages() < 1 && !doc.step(200)) {
        }
        if (doc.page_count() < 1) state.SkipWithError("no page");
    }
}
BENCHMARK(BM_ItemisedPriceListFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
