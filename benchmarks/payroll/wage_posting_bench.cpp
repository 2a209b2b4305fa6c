#include "ledger/core/control/ledger_control_record.h"
#include "payroll/core/posting/wage_posting.h"
#include "payroll/net_pay_fixture.h"
#include "support/firm_fixture.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kPostedEmployees = 500;

// "Zúčtování mezd" of a computed month of 500 employees into an empty month of the journal: the
// lines built from the gross wages and the pay list, the premiums spread, the rows written.
void BM_WagePostingOfFiveHundredEmployees(benchmark::State& state) {
    test::PayrollMonth month(2026, 1);
    month.db.transaction([&] {
        for (int e = 1; e <= kPostedEmployees; ++e) {
            month.addEmployee(e, {{"Stredisko", 1 + e % 20}});
            month.addGross(e, 1, 1, 25000 + e);
            month.addGross(e, 1, 2, 1500.5);
            if (e % 5 == 0) month.addFixed(e, 13, 800);
        }
    });
    if (month.compute().outcome != payroll::NetPayResult::Outcome::Done) state.SkipWithError("net pay did not complete");
    month.db.exec(QStringLiteral("INSERT INTO Uctuj_hr (Sloupec, U1z, U2z, U3z, U4z, U1c, U2c, U3c, U4c) VALUES "
                                 "(1, 521, 0, 331, 0, 523, 0, 366, 0), (2, 521, 1, 331, 0, 523, 1, 366, 0)"));
    month.db.exec(QStringLiteral("INSERT INTO Uctuj_ci (Sloupec, U1, U2, U3, U4, U5, U6, U7, U8) VALUES "
                                 "(12, 331, 0, 0, 0, 342, 0, 0, 0), (13, 331, -1, 0, 0, 379, 0, 0, 0), "
                                 "(18, 331, 0, 0, 0, 221, 0, 0, 0)"));
    payroll::WagePostingSetup setup = payroll::read_wage_posting_setup(month.temp.path(), 2026, 1);
    setup.settings.social_employee_accounts = {331, 0, 336, 100};
    setup.settings.social_employer_accounts = {524, 100, 336, 100};
    setup.settings.health_employee_accounts = {331, 0, 336, 200};
    setup.settings.health_employer_accounts = {524, 200, 336, 200};
    // Liabilities by the employees' twenty home centres, as a farm with centres keeps them.
    setup.settings.balance_accounts_by_centre = true;
    test::TempFolder ledger_temp;
    const test::FirmFixture firm = test::make_ledger_firm(ledger_temp);
    ledger::LedgerControlRecord{}.save(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
    store::Database ledger(firm.ledgerFolder());
    for (auto _ : state) {
        state.PauseTiming();
        ledger.exec(QStringLiteral("DELETE FROM Uctovano"));
        state.ResumeTiming();
        const payroll::WageBatch batch = payroll::build_wage_batch(month.db, setup);
        const payroll::WagePostingOutcome out = payroll::post_wage_batch(month.db, firm.ledgerFolder(), setup, batch, 1);
        if (!out.result.posted() || out.result.row_ids.isEmpty()) state.SkipWithError("nothing posted");
        state.counters["rows"] = static_cast<double>(out.result.row_ids.size());
    }
}
BENCHMARK(BM_WagePostingOfFiveHundredEmployees)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
