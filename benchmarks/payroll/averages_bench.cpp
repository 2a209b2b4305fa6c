/*
 * Times the sickness and holiday averages over generated pay lists. TwoYearsOfPay writes two
 * payroll folders with the same employees and rows, one standing for last year and one for this
 * year, and a benchmark then points its request at them. Each benchmark builds its own pair before
 * the loop, so the cards written by one are not seen by the other. Within a benchmark the
 * iterations share the folders.
 */
#include "payroll/core/averages/holiday_averages.h"
#include "payroll/core/averages/sickness_averages.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <QDir>

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kAverageEmployees = 500;
// Rows of a computed pay list the averages read or pass over: wage columns, sickness benefits,
// module totals, days and hours.
constexpr int kAverageModules[] = {1, 1, 1, 2, 4, 5, 6, 7, 8, 9, 12, 14, 51, 52, 53, 61, 62, 63, 64, 89};

// Last year's and this year's payroll of 500 employees, each with twelve computed pay lists.
struct TwoYearsOfPay {
    TwoYearsOfPay() {
        for (const QString& folder : {last, now}) {
            // The folders lie two levels deep in the temporary one, so mkpath is used to create
            // the parents too.
            QDir().mkpath(folder);
            store::Database writer(folder);
            writer.createTable(payroll::payroll_table("Os_karty").layout());
            writer.createTable(payroll::payroll_table("Nahrady").layout());
            writer.transaction([&] {
                // An employee has the same number in both folders, and Cislo_min_rok repeats it,
                // so the two years can be matched.
                for (int e = 1; e <= kAverageEmployees; ++e)
                    writer.insert("Os_karty", {{"Cislo", e}, {"Cislo_min_rok", e}, {"Prijmeni", QString("Zaměstnanec %1").arg(e)},
                                               {"Jmeno", "Jan"}, {"tpd", 40}, {"pomer_od", "2020-01-01"}});
            });
            for (int month = 1; month <= 12; ++month) {
                store::Database w(folder);
                w.createTable(payroll::month_table_layout("Listin", month));
                w.transaction([&] {
                    // A table name cannot be bound as a parameter, so it is put into the text,
                    // while the values go in through the placeholders.
                    const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Prijmeni, Jmeno, Modul, Sloupec,"
                                                   " Hodnota, Poznamka) VALUES (?, ?, ?, 'Jan', ?, ?, ?, ?)")
                                               .arg(payroll::month_table_name("Listin", month));
                    // An employee gets 20 rows a month, which makes 10 000 rows per table and 240
                    // 000 in the two folders. The column is i + 1, so the three rows of module 1
                    // fall in columns 1 to 3, the ones both requests ask for, with 1000.5, 1001.5
                    // and 1002.5.
                    for (int e = 1; e <= kAverageEmployees; ++e)
                        for (int i = 0; i < int(std::size(kAverageModules)); ++i)
                            w.exec(insert, {month, e, QString("Zaměstnanec %1").arg(e), kAverageModules[i], i + 1, 1000.5 + i,
                                            kAverageModules[i] == 4 ? QString("NEMOC0303120312345") : QString()});
                });
            }
        }
    }
    // Must stay above last and now, whose paths are derived from it; all three are ready before
    // the constructor body runs.
    test::TempFolder temp;
    QString last = temp.file("FIRMA25/Mzdy"), now = temp.file("FIRMA26/Mzdy");
};

// Chosen month 7: July-December of last year and January-June of this year, every card written.
void BM_SicknessAveragesOverTwoYears(benchmark::State& state) {
    TwoYearsOfPay pay;
    payroll::SicknessAverageRequest r;
    r.chosen_month = 7;
    r.year = 2026;
    r.payroll_folder = pay.now;
    r.last_year_payroll_folder = pay.last;
    // The same columns serve both years, because the folders were filled alike.
    r.columns = r.last_year_columns = {1, 2, 3};
    r.write_to_cards = true;
    for (auto _ : state) benchmark::DoNotOptimize(payroll::compute_sickness_averages(r).size());
}
BENCHMARK(BM_SicknessAveragesOverTwoYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole year with a proportional part from last year's December, every card written.
void BM_HolidayAveragesOfAYear(benchmark::State& state) {
    TwoYearsOfPay pay;
    payroll::HolidayAverageRequest r;
    r.month_from = 1;
    r.month_to = 12;
    r.payroll_folder = pay.now;
    r.columns = {1, 2, 3};
    // The line ends with the path of last year's folder, which is how the request reaches it;
    // there is no separate field for it here.
    r.proportional_lines = {"12 02 01/04 " + pay.last};
    r.write_to_cards = true;
    r.quarter = 4;
    for (auto _ : state) benchmark::DoNotOptimize(payroll::compute_holiday_averages(r).size());
}
BENCHMARK(BM_HolidayAveragesOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
