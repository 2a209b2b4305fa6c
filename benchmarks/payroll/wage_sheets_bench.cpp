#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/core/wage_sheets/wage_sheet_first_page.h"
#include "payroll/core/wage_sheets/wage_sheet_table.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kSheetEmployees = 500;
// Rows of a computed pay list the wage sheet reads or passes over.
constexpr int kSheetModules[] = {1, 1, 2, 6, 7, 8, 9, 12, 14, 51, 53, 61, 62, 63, 64, 65, 66, 88, 89};

// A year of twelve computed pay lists of 500 employees, each claiming a child.
struct YearOfPay {
    YearOfPay() {
        store::Database writer(temp.path());
        writer.createTable(payroll::payroll_table("Os_karty").layout());
        writer.transaction([&] {
            for (int e = 1; e <= kSheetEmployees; ++e)
                writer.insert("Os_karty", {{"Cislo", e}, {"Prijmeni", QString("Zaměstnanec %1").arg(e)}, {"Jmeno", "Jan"},
                                           {"pomer_od", "2020-01-01"}, {"CSSZ102", "M"}, {"CSSZ103", "2"}});
        });
        const QString child = QString("Dítě").leftJustified(30) + QString("Eva").leftJustified(20) + QString("Praha").leftJustified(30) +
                              QString("155501/0006").leftJustified(13) + QString("1267").rightJustified(7);
        for (int month = 1; month <= 12; ++month) {
            store::Database w(temp.path());
            w.createTable(payroll::month_table_layout("Listin", month));
            w.transaction([&] {
                const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Prijmeni, Jmeno, Modul, Sloupec, Hodnota,"
                                               " Poznamka) VALUES (?, ?, ?, 'Jan', ?, ?, ?, ?)")
                                           .arg(payroll::month_table_name("Listin", month));
                for (int e = 1; e <= kSheetEmployees; ++e)
                    for (int i = 0; i < int(std::size(kSheetModules)); ++i) {
                        const int module = kSheetModules[i];
                        const QString note = module == 9 ? QString("zálohová     31000     31000") : module == 88 ? child : QString();
                        w.exec(insert, {month, e, QString("Zaměstnanec %1").arg(e), module, i + 1, 1000.5 + i, note});
                    }
            });
        }
    }
    test::TempFolder temp;
};

// The rows of every employee's first page, read and sorted.
void BM_WageSheetRowsOfAYear(benchmark::State& state) {
    YearOfPay pay;
    store::Database payroll(pay.temp.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(payroll::build_wage_sheet_table(payroll, payroll::OutputFilter{}, {true, 2026}).rows.size());
}
BENCHMARK(BM_WageSheetRowsOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows, their printed lines and the 500 pages laid out.
void BM_WageSheetFirstPagesLaidOut(benchmark::State& state) {
    YearOfPay pay;
    store::Database payroll(pay.temp.path());
    for (auto _ : state) {
        const payroll::WageSheetTable table = payroll::build_wage_sheet_table(payroll, payroll::OutputFilter{}, {true, 2026});
        const payroll::SheetLines lines = payroll::wage_sheet_first_page(table, 2026, ledger::FirmSetup{});
        report::ReportDocument doc(payroll::sheet_lines_report(payroll::wage_sheet_first_page_form()), payroll::wage_sheet_sources(lines));
        doc.run_to_end();
        benchmark::DoNotOptimize(doc.page_count());
    }
}
BENCHMARK(BM_WageSheetFirstPagesLaidOut)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
