/*
 * Times five yearly payroll statistics over the same generated data. A benchmark builds its own
 * ItemStatisticsYear before the loop, then repeats the path of one report: read rows from the
 * monthly tables, sort or sum them, and shape the output. The net-pay list and the
 * health-insurance breakdown go on to lay out their pages, while the other three stop at the
 * number of lines. Settings and statutory parameters are filled to agree with the generated rows.
 */
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/item_statistics/headcount_report.h"
#include "payroll/core/item_statistics/health_insurance_breakdown.h"
#include "payroll/core/item_statistics/net_pay_list.h"
#include "payroll/core/item_statistics/pay_list_browse.h"
#include "payroll/core/item_statistics/registration_sheet_records.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

constexpr int kEmployees = 500;

// The rows of an employee's month: wages in two columns, the totals, insurance, tax, a benefit,
// a deduction, the payout, days and hours, the insurance bases, the credit, the insurer and the
// personal data: 22 rows, 132 000 in the year.
struct ItemStatisticsYear {
    ItemStatisticsYear() {
        store::Database writer(temp.path());
        writer.createTable(payroll_table("Os_karty").layout());
        writer.createTable(payroll_table("Nahrady").layout());
        writer.transaction([&] {
            for (int e = 1; e <= kEmployees; ++e)
                writer.insert("Os_karty", {{"Cislo", e}, {"Prijmeni", surname(e)}, {"Jmeno", "Jan"}, {"pomer_od", "2020-01-01"},
                                           {"tpd", 40}});
        });
        for (int month = 1; month <= 12; ++month) {
            store::Database monthly(temp.path());
            // The table is created under the name in this layout but filled through pay_list_table
            // below, so both must lead to the same table for a month.
            monthly.createTable(month_table_layout("Listin", month));
            monthly.transaction([&] {
                const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Prijmeni, Jmeno, Modul, Sloupec, "
                                               "Hodnota, Poznamka) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                           .arg(pay_list_table(month));
                // The figures fit together: wages of 25 000 and 3 000 make 28 000, the benefit of
                // 500 brings that to 28 500, and taking off 1 820, 1 260, 1 630 and 200 leaves the
                // 23 590 of module 14.
                const struct {
                    int module, column;
                    double value;
                } rows[] = {{1, 1, 25000}, {1, 2, 3000}, {2, 3, 28000}, {4, 4, 0},   {5, 8, 500},   {6, 9, 28500},
                            {7, 21, 1820}, {8, 22, 1260}, {9, 23, 1630}, {10, 30, 200}, {14, 40, 23590}, {51, 0, 20},
                            {52, 0, 1},    {53, 0, 160},  {54, 0, 8},    {55, 0, 0},    {61, 0, 28000}, {62, 0, 28000},
                            {66, 0, 2570}, {90, 24, 0}};
                for (int e = 1; e <= kEmployees; ++e) {
                    const QVariant name = surname(e);
                    // Adding e % 7 shifts each figure by 0 to 6, so that employees do not all have
                    // the same pay.
                    for (const auto& r : rows)
                        monthly.exec(insert, {month, e, name, "Jan", r.module, r.column, r.value + e % 7, QString()});
                    // The code is padded to two digits at the start of the text. Every third
                    // employee gets 11, the others 07, so the breakdown by insurer has groups of
                    // 166 and 334 people.
                    monthly.exec(insert, {month, e, name, "Jan", 87, 0, 0,
                                          QString("%1 - Zdravotní pojišťovna").arg(e % 3 == 0 ? 11 : 7, 2, 10, QLatin1Char('0'))});
                    // The text is laid out by position: 60 blanks put the first value at index 60,
                    // and its 11 characters with 16 more blanks put the closing two digits at
                    // index 87. A change in one length moves whatever follows it.
                    monthly.exec(insert, {month, e, name, "Jan", 89, 0, 0, QString(60, ' ') + "800101/0006" + QString(16, ' ') + "00"});
                }
            });
        }
        // These columns must agree with the rows written above: column 30 of module 10 lies in the
        // range 30 to 35, column 40 is that of module 14, and the sickness compensation column 8
        // is that of module 5.
        settings.module_columns[PayrollSettingsRecord::module_first_slot(10)] = 30;
        settings.module_columns[PayrollSettingsRecord::module_last_slot(10)] = 35;
        settings.module_columns[PayrollSettingsRecord::module_first_slot(14)] = 40;
        statutory.sickness_compensation_column = 8;
    }
    // Picks one of eight names by e % 8 and appends the number, which keeps surnames unique: 1 and
    // 9 share a name but end differently. The initials Č, Š, Ž and Ch sort differently in Czech
    // than by character code, which gives the alphabetical reports real work.
    static QString surname(int e) {
        static const char* const names[] = {"Novák", "Černý", "Dvořák", "Šťastný", "Chalupa", "Horák", "Žák", "Ondráček"};
        return QString::fromUtf8(names[e % 8]) + QString::number(e);
    }
    test::TempFolder temp;
    // Opened before the constructor body runs, so before the tables exist; they are created
    // through other Database objects on the same folder. It has to follow temp, whose path it
    // takes.
    store::Database db{temp.path()};
    PayrollSettingsRecord settings;
    StatutoryParameters statutory;
    // Constant, so a benchmark that needs another selection changes a copy of it.
    const StatisticsSelection year = StatisticsSelection::parse({});
    const ledger::FirmSetup firm{"Zemědělské družstvo", "Lhota 1", "500 03 Lhota", "12345678", {}};
};

// The net-pay list of the year in Czech order, laid out into its pages.
void BM_NetPayListOfTheYear(benchmark::State& state) {
    ItemStatisticsYear f;
    StatisticsSelection alphabetical = f.year;
    alphabetical.filter.alphabetical = true;
    for (auto _ : state) {
        // The 30 is passed to both calls and once more as text to the sources below, so the three
        // belong together. The employee cards are read again in each iteration and count towards
        // the time.
        const NetPays pays = net_pays(net_pay_rows(f.db, alphabetical, NetPayReport::List, 30), NetPayReport::List, 30,
                                      f.settings, f.statutory);
        report::ReportDocument doc(net_pay_list_report(),
                                   net_pay_list_sources(pays, cards_by_number(read_statistics_cards(f.db)), alphabetical,
                                                        "30", f.firm, 2026));
        // Lays out the whole document, so the page count read next is the final one.
        doc.run_to_end();
        benchmark::DoNotOptimize(doc.page_count());
    }
}
BENCHMARK(BM_NetPayListOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The health-insurance breakdown by insurer and month, laid out.
void BM_HealthInsuranceOfTheYear(benchmark::State& state) {
    ItemStatisticsYear f;
    for (auto _ : state) {
        std::vector<HealthInsuranceRow> rows = health_insurance_rows(f.db, f.year, -1, f.settings);
        // Sorts in place, which is why rows is not const. The report and its sources get the same
        // grouping as the sort, and a change must reach all three.
        sort_health_rows(rows, HealthGrouping::InsurerMonth, false);
        report::ReportDocument doc(health_insurance_report(HealthGrouping::InsurerMonth),
                                   health_insurance_sources(rows, HealthGrouping::InsurerMonth, f.year, {}, f.firm, 2026));
        doc.run_to_end();
        benchmark::DoNotOptimize(doc.page_count());
    }
}
BENCHMARK(BM_HealthInsuranceOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The headcount, the registration-sheet records and the summed browse of the year, without pages.
void BM_HeadcountOfTheYear(benchmark::State& state) {
    ItemStatisticsYear f;
    // Just the size is kept, as there is no layout step to feed.
    for (auto _ : state) benchmark::DoNotOptimize(headcount_rows(f.db, f.year, 0, 2026).size());
}
BENCHMARK(BM_HeadcountOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegistrationSheetsOfTheYear(benchmark::State& state) {
    ItemStatisticsYear f;
    // The time covers reading the rows, reading the cards and joining them into sheet lines.
    for (auto _ : state)
        benchmark::DoNotOptimize(registration_sheet_lines(f.db, registration_sheet_rows(f.db, f.year, f.statutory), f.year,
                                                          cards_by_number(read_statistics_cards(f.db)), f.settings, 2026)
                                     .size());
}
BENCHMARK(BM_RegistrationSheetsOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PayListBrowseOfTheYear(benchmark::State& state) {
    ItemStatisticsYear f;
    for (auto _ : state) {
        std::vector<BrowseRow> rows = pay_list_browse_rows(f.db, f.year, BrowseMode::ByMonths);
        // The order used for sorting is given again to browse_cells, so the cells are built for
        // rows that already stand in that order.
        sort_browse_rows(rows, BrowseOrder::MonthName);
        benchmark::DoNotOptimize(browse_cells(rows, BrowseMode::ByMonths, BrowseOrder::MonthName, 40).size());
    }
}
BENCHMARK(BM_PayListBrowseOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
