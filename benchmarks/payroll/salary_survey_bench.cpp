#include "payroll/core/survey/payroll_functions.h"
#include "payroll/core/survey/survey_file.h"
#include "payroll/core/survey/survey_templates.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kSurveyEmployees = 300;

// A year of 300 employees: twelve months of gross wages (ten rows each: wage columns of module 1,
// bonuses of module 3, compensations of module 5, hours) and pay lists, compensations with fund
// hours, and a global template whose 35 rows are payroll functions and formulas over the
// twelve months; every employee has own rows, so all are reported.
struct SurveyYear {
    SurveyYear() : firm(temp, QStringLiteral("FIRMA25")) {
        store::Database db(firm.payrollFolder());
        payroll::create_missing_payroll_tables(db);
        db.transaction([&] {
            for (int e = 1; e <= kSurveyEmployees; ++e)
                db.insert("Os_karty", {{"Cislo", e}, {"Prijmeni", QString("Zaměstnanec %1").arg(e)}, {"Jmeno", "Jan"},
                                       {"rc", "800101/1234"}, {"narozen", "1980-01-01"}, {"tpd", 40},
                                       {"pomer_od", "2020-01-01"}, {"Odp_invalidita", 0}});
            for (int e = 1; e <= kSurveyEmployees; ++e)
                for (int month = 1; month <= 12; month += 3)
                    db.insert("Nahrady", {{"Cislo_pracovnika", e}, {"Mesic", month}, {"Fond_A", "8:00"}, {"Fond_B", "16:30"}});
        });
        for (int month = 1; month <= 12; ++month) {
            // A connection per month: a transaction cannot let go of the tables it attached before.
            store::Database db(firm.payrollFolder());
            db.createTable(payroll::month_table_layout("Hrube", month));
            db.createTable(payroll::month_table_layout("Listin", month));
            db.transaction([&] {
                const QString gross = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Kc_cel, Kc1, Hod_od,"
                                              " Hod_neod) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                          .arg(payroll::month_table_name("Hrube", month));
                const QString pay = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota) VALUES (?, ?, ?, ?, ?)")
                                        .arg(payroll::month_table_name("Listin", month));
                for (int e = 1; e <= kSurveyEmployees; ++e) {
                    const int modules[] = {1, 1, 1, 1, 3, 3, 5, 5, 5, 1};
                    for (int r = 0; r < 10; ++r)
                        db.exec(gross, {month, e, modules[r], r + 1, 1000.0 + r, 10.0, 8.0 * r, r % 3});
                    for (int m : {2, 6, 7, 8, 9, 14}) db.exec(pay, {month, e, m, m, 2000.0 + m});
                }
            });
        }
        const QString folder = firm.payrollFolder();
        QStringList mi(payroll::kFirmSurveyRows);
        const char* firm_rows[] = {"@ico", "@adr1", "@adr2", "@obec", "@psc", "CZ0100", "@hr(#ob,*,m1,Kc_cel,0)",
                                   "@hr(#ob,*,m3,Kc_cel,0)", "@hr(#ob,*,m1,Hod_od,0)", "@hr(#ob,*,s4,Hod_od,0)",
                                   "@hr(#ob,*,m5,Hod_neod,0)", "@hr(#ob,*,m5,Hod_od,0)", "300", "300",
                                   "@ci(#ob,*,m7,0)", "0", "0", "0", "0", "0", "0"};
        for (int r = 0; r < payroll::kFirmSurveyRows; ++r) mi[r] = firm_rows[r];
        payroll::write_firm_template(folder, mi);
        const char* rows[] = {
            "",
            "#pr",
            "@ispv_roknar(#pr)",
            "@ispv_pohlavi(#pr)",
            "CZ",
            "3",
            "2341T",
            "@ispv_invald(#pr)",
            "CZ0100",
            "1",
            "71151",
            "Zedník",
            "N",
            "N",
            "@ispv_dobazam(#ob,#pr)",
            "@ispv_eviddny(#ob,#pr)",
            "@ispv_konecep(#ob,#pr)",
            "@ispv_fondsta(#ob,#pr,40)",
            "@ispv_fondsje(#ob,#pr)",
            "@hr(#ob,#pr,m1,Hod_od,2)",
            "@hr(#ob,#pr,s4,Hod_od,2)",
            "@hr(#ob,#pr,m5,Hod_neod,2)",
            "@hr(#ob,#pr,m5-s9,Hod_neod,2)",
            "@ispv_absdovol(#ob,#pr,s8,Hod_neod,2)",
            "@ispv_absnemoc(#ob,#pr,ab,2)",
            "@hr(#ob,#pr,s9,Hod_neod,2)",
            "@hr(#ob,#pr,m1-s4,Kc_cel,0)",
            "@hr(#ob,#pr,m3,Kc_cel,0)",
            "@hr(#ob,#pr,s6,Kc_cel*2-Kc1,0)",
            "@hr(#ob,#pr,s4,Kc_cel,0)",
            "@ci(#ob,#pr,m7+m8,0)",
            "@hr(#ob,#pr,m5,Kc_cel,0)",
            "@hr(#ob,#pr,s9,Kc_cel,0)",
            "@ci(#ob,#pr,m9,0)",
            "#27+28+29+30+31+32+33+34/20,2",
        };
        QStringList global(payroll::kEmployeeSurveyRows);
        for (int r = 0; r < payroll::kEmployeeSurveyRows; ++r) global[r] = rows[r];
        payroll::write_employee_template(folder, 0, global);
        for (int e = 1; e <= kSurveyEmployees; ++e) {
            QStringList own(payroll::kEmployeeSurveyRows);
            own[11] = QString("Pozice %1").arg(e);
            payroll::write_employee_template(folder, e, own);
        }
        for (int e = 1; e <= kSurveyEmployees; ++e) employees << e;
        outputs = temp.mkdir("vystupy");
    }
    test::TempFolder temp;
    test::FirmFixture firm;
    QList<int> employees;
    QString outputs;
};

// The whole file of the second half-year, as "Vytvoření XML souboru" writes it: a fresh evaluator
// each run, so every month table is read once per run.
void BM_SalarySurveyFileOf300Employees(benchmark::State& state) {
    SurveyYear year;
    const payroll::SurveyFileInput input{year.firm.payrollFolder(), 2, year.employees, QDateTime::currentDateTime()};
    qint64 bytes = 0;
    for (auto _ : state) {
        payroll::PayrollFunctions functions(year.firm.payrollFolder(), year.firm.ledgerFolder(), 2025);
        const QString path = payroll::write_salary_survey(input, functions, year.outputs);
        bytes = QFileInfo(path).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SalarySurveyFileOf300Employees)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
