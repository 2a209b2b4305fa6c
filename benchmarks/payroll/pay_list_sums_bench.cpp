#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kEmployees = 500;
constexpr int kRowsPerEmployee = 30;  // columns of a pay list and its derived rows

// Twelve pay lists of 500 employees with 30 rows each.
struct YearOfPayLists {
    YearOfPayLists() {
        for (int month = 1; month <= 12; ++month) {
            // A connection a month: a transaction cannot let go of the files the months before it held.
            store::Database writer(temp.path());
            writer.createTable(payroll::month_table_layout("Listin", month));
            writer.transaction([&] {
                const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota)"
                                               " VALUES (?, ?, ?, ?, ?)").arg(payroll::pay_list_table(month));
                for (int e = 1; e <= kEmployees; ++e)
                    for (int r = 0; r < kRowsPerEmployee; ++r) writer.exec(insert, {month, e, 1 + r % 14, r, 100.5 + r});
            });
        }
    }
    test::TempFolder temp;
    store::Database db{temp.path()};
};

// A year's sum of module 6 for every employee through the sums read once per month table.
void BM_YearSumsOfEveryEmployee(benchmark::State& state) {
    YearOfPayLists year;
    for (auto _ : state) {
        const payroll::PayListSums sums(year.db, 1, 12);
        double total = 0;
        for (int e = 1; e <= kEmployees; ++e) total += sums.sum(e, 6);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_YearSumsOfEveryEmployee)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with one statement pair per employee (the single look-up).
void BM_YearSumPerEmployeeStatement(benchmark::State& state) {
    YearOfPayLists year;
    for (auto _ : state) {
        double total = 0;
        for (int e = 1; e <= kEmployees; ++e) total += payroll::pay_list_sum(year.db, e, 6, 1, 12);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_YearSumPerEmployeeStatement)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
