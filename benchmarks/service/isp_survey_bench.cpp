#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/core/salary_survey/isp_run.h"
#include "support/temp_folder.h"

#include <QDir>

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kSurveyEmployees = 300;
// The modules of a computed pay list's rows: wage columns, benefits, totals, insurance, tax,
// deductions and the day and hour rows the survey reads.
constexpr int kPayModules[] = {1, 1, 1, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 10, 11, 12, 13, 14, 52, 53, 54, 81, 82, 89};

// A year of a 300-employee payroll: twelve gross-wage tables and pay lists, compensations.
struct YearOfPay {
    YearOfPay() {
        QDir().mkpath(folder);
        store::Database db(folder);
        payroll::create_missing_payroll_tables(db);
        db.transaction([&] {
            for (int e = 1; e <= kSurveyEmployees; ++e)
                db.insert("Os_karty", {{"Cislo", e}, {"Prijmeni", QString("Zaměstnanec %1").arg(e)}, {"Jmeno", "Jan"},
                                       {"rc", "800101/1234"}, {"narozen", "1980-01-01"}, {"tpd", 40},
                                       {"pomer_od", "2020-01-01"}, {"Udaj_pro_ISP", "*10*CZ*31234*0*1**12*3*1*1220*CZ0201*"}});
            for (int e = 1; e <= kSurveyEmployees; e += 5)
                db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Mesic, Typ_nahrady, Dnu_pracovnich, Celkova_nahrada, Fond_A,"
                        " Fond_B, Fond_C) VALUES (?, 3, 0, 2, 1500, '8:00', '8:00', '0:00')",
                        {e});
        });
        for (int month = 1; month <= 12; ++month) {
            store::Database db(folder);  // a month's write attaches its own tables only
            db.createTable(payroll::month_table_layout("Hrube", month));
            db.createTable(payroll::month_table_layout("Listin", month));
            db.transaction([&] {
                const QString gross = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Dny_neod, Hod_neod, Text)"
                                              " VALUES (?, ?, ?, ?, 1, 8, ?)")
                                          .arg(payroll::month_table_name("Hrube", month));
                const QString pay = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota, Poznamka)"
                                            " VALUES (?, ?, ?, ?, ?, ?)")
                                        .arg(payroll::month_table_name("Listin", month));
                for (int e = 1; e <= kSurveyEmployees; ++e) {
                    for (int c = 1; c <= 8; ++c) db.exec(gross, {month, e, c == 8 ? 4 : 1, c, c == 8 ? "Nemoc" : ""});
                    for (int i = 0; i < int(std::size(kPayModules)); ++i)
                        db.exec(pay, {month, e, kPayModules[i], kPayModules[i] >= 50 ? 0 : i + 1, 1000.5 + i,
                                      i == 0 ? QString("ST PLAT *25000*") : QString()});
                }
            });
        }
        sources = read_isp_sources_defaults();
    }
    static QStringList read_isp_sources_defaults() {
        QStringList s;
        for (const service::IspItem& item : service::isp_items()) s << item.source;
        s[0] = "12";
        s[1] = "12345678/12345678";
        for (int row : {16, 17, 18}) s[row - 1] = "HR01+02-03";
        for (int row = 30; row <= 52; ++row) s[row - 1] = "VL01+02+03-04";
        for (int row : {25, 26, 28}) s[row - 1] = "OSOH1";
        return s;
    }
    test::TempFolder temp;
    QString folder = temp.file("FIRMA25/Mzdy");
    QStringList sources;
};

// The whole processing run: every card, its year of rows, ISP.db written and put in place.
void BM_SalarySurveyRunOfAYear(benchmark::State& state) {
    YearOfPay pay;
    service::IspRunInput in;
    in.payroll_folder = pay.folder;
    in.year = 2025;
    in.sources = pay.sources;
    for (auto _ : state) benchmark::DoNotOptimize(service::run_isp_survey(in));
}
BENCHMARK(BM_SalarySurveyRunOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
