#include "payroll/core/averages/average_inputs.h"
#include "payroll/core/averages/holiday_averages.h"
#include "payroll/core/averages/sickness_averages.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A firm's payroll of 2026 and of 2025, each founded empty; rows are added by the test.
struct AverageYears {
    AverageYears() {
        for (const QString& folder : {last, now}) {
            QDir().mkpath(folder);
            found_payroll_folder(folder, folder == now ? 2026 : 2025, "/");
        }
    }
    void card(const QString& values) {
        store::Database(now).exec("INSERT INTO Os_karty (Cislo, Cislo_min_rok, Prijmeni, Jmeno, pomer_od, tpd, Volit_1,"
                                  " Prum_nemoc_5, PdovD2akt, PdovH2akt) VALUES " + values);
    }
    void pay(const QString& folder, int month, int employee, int module, int column, double value, const QString& note = {}) {
        store::Database db(folder);
        if (!db.tableExists(pay_list_table(month))) db.createTable(month_table_layout("Listin", month));
        db.exec(QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota, Poznamka) VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(pay_list_table(month)),
                {month, employee, module, column, value, note});
    }
    QVariant cardValue(int number, const QString& field) {
        return store::Database(now).scalar(QString("SELECT %1 FROM Os_karty WHERE Cislo = ?").arg(field), {number});
    }
    // The next update of the card numbered `number` fails, as a full disk would.
    void failUpdateOf(int number) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(store::Database(now).tableFile("Os_karty").toUtf8().constData(), &raw), SQLITE_OK);
        const QByteArray sql = QString("CREATE TRIGGER selhani BEFORE UPDATE ON Os_karty WHEN NEW.Cislo = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'disk je plný'); END").arg(number).toUtf8();
        ASSERT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    test::TempFolder temp;
    QString last = temp.file("FIRMA25/Mzdy"), now = temp.file("FIRMA26/Mzdy");
};

} // namespace

TEST(SicknessAverages, TheReferencePeriodIsTheTwelveMonthsBeforeTheChosenOne) {
    const auto january = sickness_reference_period(1, 2026);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(january[i].month, i + 1);
        EXPECT_EQ(january[i].year, 2025);
        EXPECT_TRUE(january[i].last_year);
    }
    const auto may = sickness_reference_period(5, 2026);
    EXPECT_EQ(may[0].month, 5);
    EXPECT_EQ(may[7].month, 12);
    EXPECT_TRUE(may[7].last_year);
    EXPECT_EQ(may[8].month, 1);
    EXPECT_EQ(may[8].year, 2026);
    EXPECT_FALSE(may[8].last_year);
    EXPECT_EQ(may[11].month, 4);
}

TEST(SicknessAverages, SicknessDaysOfANoteFallInTheirMonth) {
    const struct {
        const char* note;
        int month;
        int year;
        int days;
    } cases[] = {
        {"NEMOC03031203", 3, 2026, 10},  // 3.3. - 12.3.
        {"NEMOC28120501", 1, 2026, 5},   // 28.12. - 5.1.: the period began last year
        {"NEMOC28120501", 12, 2026, 0},  // ... so December of this year has none
        {"NEMOC2502050312345", 2, 2024, 5},  // 25.2. - 5.3. of a leap year
        {"NEMOC2502050312345", 3, 2024, 5},
        {"NEMOC0303120", 3, 2026, 0},    // twelve characters carry no period
        {"NEMOC31020303", 2, 2026, 0},   // 31 February does not exist
        {"NEMOCxx031203", 3, 2026, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sickness_days_in_month(c.note, c.month, c.year), c.days) << c.note << " " << c.month;
}

TEST(SicknessAverages, AveragesRoundToTheHundredthHalvesToEven) {
    EXPECT_DOUBLE_EQ(average_of(123456.78, 359), 343.89);
    EXPECT_DOUBLE_EQ(hundredths_half_even(2.345), 2.34);
    EXPECT_DOUBLE_EQ(hundredths_half_even(2.355), 2.36);
    EXPECT_DOUBLE_EQ(average_of(1000, 0), 0);
}

// Chosen month 5 of 2026: May-December 2025 under last year's number 7, January-April 2026 under 1.
// The employment began on 10 June 2025; a sickness of 28.12.-5.1. and two excluded days in March.
TEST(SicknessAverages, APeriodOverTheYearBoundaryReadsLastYearUnderItsNumber) {
    AverageYears y;
    y.card("(1, 7, 'Novák', 'Jan', '2025-06-10', 40, 0, 55, 0, 0), (2, 0, 'Malá', 'Eva', NULL, 40, 0, 55, 0, 0),"
           " (3, 3, 'Dlouhý', 'Petr', NULL, 40, 0, 77, 0, 0)");
    for (int m = 5; m <= 12; ++m) {
        y.pay(y.last, m, 7, 1, 1, m >= 6 ? 30000 : 0);
        y.pay(y.last, m, 7, 1, 2, 1000);  // column 2 is not in last year's base
        y.pay(y.last, m, 3, 1, 1, 9999);  // employee 3 is outside the range
    }
    for (int m = 1; m <= 4; ++m) {
        y.pay(y.now, m, 1, 1, 1, 20000);
        y.pay(y.now, m, 1, 1, 2, 500);
    }
    y.pay(y.now, 1, 1, 4, 0, 1800, "NEMOC28120501");
    store::Database(y.now).exec("INSERT INTO Nahrady (Cislo_pracovnika, Mesic, Vyloucene_dny) VALUES (1, 3, 2), (1, 4, 0)");

    SicknessAverageRequest r;
    r.chosen_month = 5;
    r.year = 2026;
    r.payroll_folder = y.now;
    r.last_year_payroll_folder = y.last;
    r.columns = {1, 2};
    r.last_year_columns = {1};
    r.filter.employee_to = 2;
    r.write_to_cards = true;
    EXPECT_TRUE(missing_sickness_months(r).isEmpty());
    const auto rows = compute_sickness_averages(r);

    ASSERT_EQ(rows.size(), 1u) << "a card without any base gets no line";
    const SicknessAverageRow& n = rows[0];
    EXPECT_EQ(n.employee_last_year, 7);
    const std::array<int, 12> days{0, 21, 31, 31, 30, 31, 30, 31, 26, 28, 29, 30};
    EXPECT_EQ(n.days, days);
    EXPECT_EQ(n.total_days, 318);
    EXPECT_DOUBLE_EQ(n.bases[0], 0) << "May came before the employment";
    EXPECT_DOUBLE_EQ(n.bases[1], 30000);
    EXPECT_DOUBLE_EQ(n.bases[8], 20500);
    EXPECT_DOUBLE_EQ(n.base, 292000);
    EXPECT_DOUBLE_EQ(n.daily_average, 918.24);  // 292 000 / 318
    EXPECT_DOUBLE_EQ(y.cardValue(1, "Prum_nemoc_5").toDouble(), 918.24);
    EXPECT_DOUBLE_EQ(y.cardValue(2, "Prum_nemoc_5").toDouble(), 0) << "no base: the month's average becomes 0";
    EXPECT_DOUBLE_EQ(y.cardValue(3, "Prum_nemoc_5").toDouble(), 77) << "outside the filter: kept";
    EXPECT_DOUBLE_EQ(y.cardValue(1, "Prum_nemoc_4").toDouble(), 0) << "no other month written";
}

TEST(SicknessAverages, MissingMonthsAreNamedAndAFailedWriteLeavesEveryCard) {
    AverageYears y;
    y.card("(1, 1, 'Novák', 'Jan', NULL, 40, 0, 55, 0, 0), (2, 2, 'Malá', 'Eva', NULL, 40, 0, 66, 0, 0)");
    for (int m = 3; m <= 12; ++m) y.pay(y.last, m, 1, 1, 1, 10000), y.pay(y.last, m, 2, 1, 1, 10000);
    SicknessAverageRequest r;
    r.chosen_month = 1;
    r.year = 2026;
    r.payroll_folder = y.now;
    r.last_year_payroll_folder = y.last;
    r.last_year_columns = {1};
    r.write_to_cards = true;
    EXPECT_EQ(missing_sickness_months(r), (QStringList{"V roce 2025 neexistuje měsíc 1", "V roce 2025 neexistuje měsíc 2"}));
    r.chosen_month = 5;
    y.failUpdateOf(2);
    EXPECT_ANY_THROW(compute_sickness_averages(r));
    EXPECT_DOUBLE_EQ(y.cardValue(1, "Prum_nemoc_5").toDouble(), 55);
    EXPECT_DOUBLE_EQ(y.cardValue(2, "Prum_nemoc_5").toDouble(), 66);
}

TEST(HolidayAverages, ProportionalLinesAreCheckedByPlace) {
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"", true},
        {"12 05 01/04 /data/FIRMA25/Mzdy", true},
        {"12 05 01/04 x", true},
        {"12 05 01/04 ", false},  // no folder: twelve characters
        {"            ", false},  // blanks only
        {"12 05 01/00 /data", false},  // a share of nothing
        {"12 05 1/04 /data/", false},
        {"12-05 01/04 /data", false},
        {"12 05 01-04 /data", false},
    };
    for (const auto& c : cases) EXPECT_EQ(proportional_line_ok(c.line), c.ok) << c.line;
    EXPECT_EQ(proportional_line_errors({"", "  ", "01 02 01/02 x", "01 02 01/00 x"}),
              "POM. ČÁST: chybně zadaný údaj na řádku 2\nPOM. ČÁST: chybně zadaný údaj na řádku 4\n");
    const auto line = parse_proportional_line("12 05 01/04  /data/Mzdy ");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->month, 12);
    EXPECT_EQ(line->column, 5);
    EXPECT_EQ(line->numerator, 1);
    EXPECT_EQ(line->denominator, 4);
    EXPECT_EQ(line->folder, "/data/Mzdy/");
}

TEST(HolidayAverages, TitleAndHeadingLines) {
    EXPECT_EQ(holiday_average_title(4, 4, 2026), "PRŮMĚR  NA  DOVOLENOU  -  duben 2026");
    EXPECT_EQ(holiday_average_title(1, 3, 2026), "PRŮMĚR  NA  DOVOLENOU  -  leden  až  březen 2026");
    EXPECT_EQ(base_columns_text({1, 12}), "\"ZÁKLAD\"  obsahuje sloupce:  01  12");
    EXPECT_EQ(proportional_part_text({"a", "b"}), "POMĚRNÁ  ČÁST: a  **  b");
    EXPECT_EQ(proportional_part_text({}), "POMĚRNÁ  ČÁST: ");
    EXPECT_EQ(offered_quarter(QDate(2026, 6, 30), 2026), 1);
    EXPECT_EQ(offered_quarter(QDate(2026, 7, 1), 2026), 2);
    EXPECT_EQ(offered_quarter(QDate(2026, 12, 1), 2026), 3);
    EXPECT_EQ(offered_quarter(QDate(2027, 2, 1), 2026), 4);
}

// The second quarter of 2026: columns 1 and 3 form the base; a quarter of last December's column 5
// comes on top. Employee 1 works 60 days and 480 hours and missed 3 days; employee 2 has only
// column 2 (no base); employee 3 lies outside the aspect filter.
struct HolidayQuarter : AverageYears {
    HolidayQuarter() {
        card("(1, 1, 'Novák', 'Jan', NULL, 40, 5, 0, 11, 12), (2, 2, 'Malá', 'Eva', NULL, 37.5, 5, 0, 21, 22),"
             " (3, 3, 'Dlouhý', 'Petr', NULL, 40, 6, 0, 31, 32)");
        for (int m = 4; m <= 6; ++m) {
            pay(now, m, 1, 1, 1, 30000);
            pay(now, m, 1, 1, 3, 1000.50);
            pay(now, m, 1, 1, 2, 7777);  // not marked
            pay(now, m, 1, 51, 0, 20);
            pay(now, m, 1, 52, 0, 1);
            pay(now, m, 1, 53, 0, 160);
            pay(now, m, 2, 1, 2, 5000);
            pay(now, m, 3, 1, 1, 40000);
        }
        pay(last, 12, 1, 1, 5, 10002);
        pay(last, 12, 2, 1, 5, 4000);
        request.month_from = 4;
        request.month_to = 6;
        request.payroll_folder = now;
        request.columns = {1, 3};
        request.proportional_lines = {"12 05 01/04 " + last};
        request.filter.aspects[0] = 5;
        request.write_to_cards = true;
        request.quarter = 2;
    }
    HolidayAverageRequest request;
};

// The Labour Code gives no rounding of the average: up to whole hallers, so the employee is never
// short; an exact quotient stays as it is, whatever the binary noise.
TEST(HolidayAverages, TheHourlyAverageRoundsUpToWholeHallers) {
    for (auto [total, hours, average] : {std::tuple{15000.0, 88.0, 170.46}, {100.0, 0.5, 200.0}, {8956.6, 1.0, 8956.6},
                                         {31000.5, 152.0, 203.96}, {1000.0, 0.0, 0.0}})
        EXPECT_DOUBLE_EQ(hourly_average_up(total, hours), average) << total << " / " << hours;
}

TEST(HolidayAverages, FromThePayListsDaysAndHoursWithAPartPaidLastYear) {
    HolidayQuarter q;
    q.request.daily_from_hours = false;
    const auto rows = compute_holiday_averages(q.request);
    ASSERT_EQ(rows.size(), 1u);
    const HolidayAverageRow& r = rows[0];
    EXPECT_DOUBLE_EQ(r.base, 93001.50);
    EXPECT_DOUBLE_EQ(r.proportional_part, 2500) << "10 002 / 4 = 2 500.50, whole crowns to even";
    EXPECT_DOUBLE_EQ(r.total, 95501.50);
    EXPECT_DOUBLE_EQ(r.days, 60);
    EXPECT_DOUBLE_EQ(r.daily_average, 1591.69);  // 95 501.50 / 60 = 1 591.691...
    EXPECT_DOUBLE_EQ(r.hours, 480);
    EXPECT_DOUBLE_EQ(r.hourly_average, 198.97) << "198.961... up to whole hallers";
    EXPECT_DOUBLE_EQ(r.daily_from_hourly, 1591.76) << "40 hours a week: 198.97 × 8";
    EXPECT_DOUBLE_EQ(q.cardValue(1, "PdovD2akt").toDouble(), 1591.69) << "from working days";
    EXPECT_DOUBLE_EQ(q.cardValue(1, "PdovH2akt").toDouble(), 198.97);
    EXPECT_DOUBLE_EQ(q.cardValue(2, "PdovD2akt").toDouble(), 0) << "no base: both zero despite the part";
    EXPECT_DOUBLE_EQ(q.cardValue(2, "PdovH2akt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(q.cardValue(3, "PdovD2akt").toDouble(), 31) << "outside the filter: kept";
    EXPECT_DOUBLE_EQ(q.cardValue(1, "PdovD1akt").toDouble(), 0) << "only the chosen quarter";
}

TEST(HolidayAverages, TheCalendarFundAndTheHoursADayDecide) {
    HolidayQuarter q;
    q.request.proportional_lines.clear();
    q.request.calendar_fund = 20;
    q.request.month_from = q.request.month_to = 4;
    q.request.hours_per_day = 7.5;
    const auto rows = compute_holiday_averages(q.request);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].days, 19) << "20 less 1 day not worked";
    EXPECT_DOUBLE_EQ(rows[0].hours, 152) << "40 / 5 × 19, whatever the pay list's hours";
    EXPECT_DOUBLE_EQ(rows[0].hourly_average, 203.96);  // 31 000.50 / 152 = 203.9506..., up
    EXPECT_DOUBLE_EQ(rows[0].daily_from_hourly, 1529.7);  // 203.96 × 7.5
    EXPECT_DOUBLE_EQ(q.cardValue(1, "PdovD2akt").toDouble(), 1529.7) << "from the hourly average";

    q.request.calendar_fund = 1;  // one day less than not worked: no days
    q.request.hours_per_day.reset();
    const auto none = compute_holiday_averages(q.request);
    EXPECT_DOUBLE_EQ(none[0].days, 0);
    EXPECT_DOUBLE_EQ(none[0].daily_average, 0);
}

TEST(HolidayAverages, MissingPayListsAreNamedAndAFailedWriteLeavesEveryCard) {
    HolidayQuarter q;
    q.request.month_to = 7;
    q.request.proportional_lines << "11 05 01/04 " + q.last;
    EXPECT_EQ(missing_holiday_pay_lists(q.request),
              (QStringList{"Nebyl nalezen soubor \"LISTIN07.DB\".", "POM.ČÁST, ř.2: Nenalezen soubor \"LISTIN11.DB\"."}));
    q.request.month_from = q.request.month_to = 8;
    EXPECT_THROW(compute_holiday_averages(q.request), ActionError);
    EXPECT_DOUBLE_EQ(q.cardValue(1, "PdovD2akt").toDouble(), 11);
    q.request.month_from = 4;
    q.failUpdateOf(2);
    EXPECT_ANY_THROW(compute_holiday_averages(q.request));
    EXPECT_DOUBLE_EQ(q.cardValue(1, "PdovD2akt").toDouble(), 11);
    EXPECT_DOUBLE_EQ(q.cardValue(1, "PdovH2akt").toDouble(), 12);
}
