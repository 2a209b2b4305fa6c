#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/outputs/employee_facts.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/pay_slip_report.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kEmployees = 500;
// Items of a computed pay list: wage columns, the module totals and the derived rows.
constexpr int kModules[] = {1, 1, 2, 5, 6, 7, 8, 9, 12, 13, 14, 51, 52, 53, 61, 62, 63, 64, 71, 72, 89};

// Twelve pay lists and the gross wages of 500 employees, and their cards.
struct YearOfPay {
    YearOfPay() {
        store::Database writer(temp.path());
        writer.createTable(payroll::payroll_table("Os_karty").layout());
        writer.transaction([&] {
            for (int e = 1; e <= kEmployees; ++e)
                writer.insert("Os_karty", {{"Cislo", e}, {"Prijmeni", QString("Zaměstnanec %1").arg(e)}, {"Jmeno", "Jan"},
                                           {"Dovolena_nevycerpano", 20}});
        });
        for (int month = 1; month <= 12; ++month) {
            store::Database w(temp.path());
            w.createTable(payroll::month_table_layout("Listin", month));
            w.createTable(payroll::month_table_layout("Hrube", month));
            w.transaction([&] {
                const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Prijmeni, Jmeno, Modul, Sloupec,"
                                               " Co_je_to, Hodnota) VALUES (?, ?, ?, 'Jan', ?, ?, ?, ?)")
                                           .arg(payroll::month_table_name("Listin", month));
                for (int e = 1; e <= kEmployees; ++e)
                    for (int i = 0; i < int(std::size(kModules)); ++i)
                        w.exec(insert, {month, e, QString("Zaměstnanec %1").arg(e), kModules[i], i + 1,
                                        QString("položka %1").arg(i + 1), 1000.5 + i});
            });
        }
        settings.overtime_column = 2;
        settings.overtime_hours_value = 1;
    }
    test::TempFolder temp;
    store::Database db{temp.path()};
    payroll::PayrollSettingsRecord settings;
    payroll::StatutoryParameters statutory;
};

// Everything the hub does before the preview shows: months 1-12 read, slips built, first page laid out.
report::ReportDocument prepared_slips(YearOfPay& year) {
    payroll::PayListsOfYear rows = payroll::read_pay_lists(year.db, payroll::OutputFilter{}, 12);
    payroll::sort_pay_list_rows(rows.rows, false, payroll::RowOrder::ItemMonthCounter);
    payroll::PaySlipOptions options;
    options.month = 12;
    options.year = 2026;
    options.choice = payroll::PayeeChoice::Everyone;
    const auto cards = payroll::facts_by_number(payroll::read_employee_facts(year.db, payroll::OutputFilter{}, 12));
    const auto slips = payroll::build_pay_slips(rows.rows, cards, payroll::read_overtime_hours(year.db, year.settings, 12),
                                                year.settings, year.statutory, options);
    return report::ReportDocument(payroll::pay_slip_report(), payroll::pay_slip_sources(slips));
}

void BM_PaySlipsFirstPage(benchmark::State& state) {
    YearOfPay year;
    for (auto _ : state) {
        report::ReportDocument doc = prepared_slips(year);
        while (doc.complete_pages() < 1 && doc.step(200)) {
        }
        benchmark::DoNotOptimize(doc.page_count());
    }
}
BENCHMARK(BM_PaySlipsFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaySlipsWholePdf(benchmark::State& state) {
    YearOfPay year;
    for (auto _ : state) {
        report::ReportDocument doc = prepared_slips(year);
        report::write_pdf(doc, year.temp.file("pasky.pdf"));
        state.counters["pages"] = doc.page_count();
    }
}
BENCHMARK(BM_PaySlipsWholePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
