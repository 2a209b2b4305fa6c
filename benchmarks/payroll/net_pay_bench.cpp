#include "payroll/net_pay_fixture.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kEmployees = 500;

// "Zpracuj výplaty" for a month of 500 employees: two wage columns each, a child for every third,
// a fixed deduction for every fifth.
void BM_NetPayOfFiveHundredEmployees(benchmark::State& state) {
    test::PayrollMonth month;
    month.db.transaction([&] {
        for (int e = 1; e <= kEmployees; ++e) {
            month.addEmployee(e);
            month.addGross(e, 1, 1, 25000 + e);
            month.addGross(e, 1, 2, 1500.5);
            if (e % 3 == 0) month.addChild(e, 1267, QStringLiteral("1501%1").arg(e, 6, 10, QLatin1Char('0')));
            if (e % 5 == 0) month.addFixed(e, 13, 800);
        }
    });
    const payroll::NetPayRequest request = month.request();
    for (auto _ : state) {
        const payroll::NetPayResult result = payroll::compute_net_pay(month.db, request);
        if (result.outcome != payroll::NetPayResult::Outcome::Done) state.SkipWithError("run did not complete");
        benchmark::DoNotOptimize(result.totals.gross_wages);
    }
}
BENCHMARK(BM_NetPayOfFiveHundredEmployees)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
