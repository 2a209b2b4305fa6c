#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/compensation/absence_funds.h"
#include "payroll/core/compensation/compensation.h"
#include "payroll/core/compensation/reduction_limits.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

DateValue day(int d, int m, int y) {
    return DateValue::fromYmd(y, m, d);
}

// Employee 7 on the 8-hour basic calendar of 2025 with an hourly holiday average of 300 for the
// first quarter.
struct SickEmployee {
    SickEmployee() : db(temp.path()) {
        create_missing_payroll_tables(db);
        const qint64 calendar = save_calendar(db, basic_calendar(2025, "8:00"));
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, Id_rpd, PdovH4min, PdovH1akt) VALUES (7, "
                "'Novák', 'Jan', ?, 300, 0)",
                {calendar});
    }
    test::TempFolder temp;
    store::Database db;
};

} // namespace

TEST(ReductionLimits, ThreeBandsOfTheYearAndARefusalForAYearNotListed) {
    EXPECT_DOUBLE_EQ(reduced_average(300.0, 2025), 261.48);
    EXPECT_DOUBLE_EQ(reduced_average(1000.0, 2025), 448.14); // cut at L3 first
    EXPECT_DOUBLE_EQ(reduced_average(100.0, 2026), 90.0);
    EXPECT_DOUBLE_EQ(reduced_average(300.0, 2010), reduced_average(300.0, 2013));
    EXPECT_DOUBLE_EQ(round_up_to_hellers(156.888), 156.89);
    EXPECT_DOUBLE_EQ(round_up_to_hellers(17.04), 17.04);
    try {
        reduced_average(300.0, 2027);
        FAIL() << "2027 has no limits";
    } catch (const ActionError& e) {
        EXPECT_EQ(e.message(), "Chybí zákonné hodnoty pro rok 2027.");
    }
}

TEST(AbsenceFunds, TheLawOfTheFirstDaySplitsTheFunds) {
    const WorkingCalendar c2025 = basic_calendar(2025, "8:00");
    // Since 1.7.2019 no waiting days: days 1-14 are the employer's, 15 on the later ones.
    AbsenceFunds f = count_absence_funds(day(3, 3, 2025), day(20, 3, 2025), 2025, std::nullopt, c2025);
    EXPECT_EQ(f.fund_a, 0);
    EXPECT_EQ(f.fund_b, 10 * 8 * 60);
    EXPECT_EQ(f.fund_c, 4 * 8 * 60);
    EXPECT_EQ(f.calendar_days, 18);
    EXPECT_EQ(f.working_days, 14);
    EXPECT_TRUE(f.messages.isEmpty());

    // An absence from February counts only its days of March, the month of its last day.
    f = count_absence_funds(day(24, 2, 2025), day(5, 3, 2025), 2025, std::nullopt, c2025);
    EXPECT_EQ(f.calendar_days, 5);
    EXPECT_EQ(f.working_days, 3);
    EXPECT_EQ(f.fund_b, 3 * 8 * 60);

    // In 2014 three waiting shifts, then days 4-14.
    const WorkingCalendar c2014 = basic_calendar(2014, "7:30");
    f = count_absence_funds(day(2, 6, 2014), day(20, 6, 2014), 2014, std::nullopt, c2014);
    EXPECT_EQ(f.fund_a, 3 * 450);
    EXPECT_EQ(f.fund_b, 7 * 450);
    EXPECT_EQ(f.fund_c, 5 * 450);
    EXPECT_EQ(compensation_period_rule(day(2, 6, 2014)).headings, QStringList({"1-3", "4-14", "15 a více"}));
    EXPECT_FALSE(compensation_period_rule(day(1, 7, 2019)).waiting_shown);

    // Without the previous year's calendar its days are no working days; the counting goes on.
    f = count_absence_funds(day(29, 12, 2024), day(10, 1, 2025), 2025, std::nullopt, c2025);
    EXPECT_EQ(f.messages, QStringList({"Nenalezen kalendář RPD minulého roku."}));
    EXPECT_EQ(f.calendar_days, 10);
    EXPECT_EQ(f.working_days, 7); // 1.1. is a holiday
}

TEST(Compensation, SicknessQuarantineAndCareOfAListedYear) {
    SickEmployee e;
    CompensationFigures sick =
        compute_compensation(e.db, 7, CompensationKind::Sickness, day(3, 3, 2025), day(20, 3, 2025), 2025);
    EXPECT_DOUBLE_EQ(sick.average, 300.0);
    EXPECT_DOUBLE_EQ(sick.reduced, 261.48);
    EXPECT_DOUBLE_EQ(sick.hourly_a, 0.0);
    EXPECT_DOUBLE_EQ(sick.hourly_b, 156.89);
    EXPECT_DOUBLE_EQ(sick.amount_b, 12551.20);
    EXPECT_DOUBLE_EQ(sick.total, 12551.20);

    const CompensationFigures quarantine =
        compute_compensation(e.db, 7, CompensationKind::Quarantine, day(3, 3, 2025), day(20, 3, 2025), 2025);
    EXPECT_DOUBLE_EQ(quarantine.hourly_a, 156.89);
    EXPECT_DOUBLE_EQ(quarantine.total, sick.total);

    const CompensationFigures care =
        compute_compensation(e.db, 7, CompensationKind::Care, day(3, 3, 2025), day(20, 3, 2025), 2025);
    EXPECT_DOUBLE_EQ(care.total, 0.0);
    EXPECT_DOUBLE_EQ(care.hourly_b, 0.0);
    EXPECT_EQ(care.fund_b, sick.fund_b);
    EXPECT_EQ(care.working_days, 14);
}

TEST(Compensation, TheCheckRefusesAnIncompleteEntryAndTheWriteLandsRowAndRecordTogether) {
    SickEmployee e;
    CompensationEntry entry;
    entry.employee = 7;
    entry.month = 3;
    entry.year = 2025;
    entry.column = 30;
    entry.column_name = "Náhrada nemoc";
    entry.to = day(2, 4, 2025);
    EXPECT_EQ(compensation_entry_faults(entry),
              QStringList({"Údaj <Číslo dokladu> musí být vyplněn.", "Údaj <Trvání od> musí být vyplněn.",
                           "Údaj <Trvání do> musí být do 31.3.2025.",
                           "Údaj <Kalendářních dnů> musí být vyplněn."}));
    entry.from = day(5, 3, 2025);
    entry.to = day(4, 3, 2025);
    EXPECT_TRUE(
        compensation_entry_faults(entry).contains("<Trvání do> musí být větší nebo roven než <Trvání od>."));
    EXPECT_THROW(write_compensation(e.db, entry), ActionError);
    EXPECT_FALSE(e.db.tableExists("Hrube03"));

    entry.document = "NE123";
    entry.from = day(3, 3, 2025);
    entry.to = day(20, 3, 2025);
    entry.figures = compute_compensation(e.db, 7, entry.kind, entry.from, entry.to, 2025);
    const GrossWageRow row = write_compensation(e.db, entry);
    const GrossWageRow back = read_gross_wage_row(e.db, 3, row.id);
    EXPECT_EQ(back.module, 5);
    EXPECT_EQ(back.column, 30);
    EXPECT_EQ(back.surname, "Novák");
    EXPECT_DOUBLE_EQ(back.amount_or_zero(), 12551.20);
    EXPECT_DOUBLE_EQ(*back.days_not_worked, 14);
    EXPECT_DOUBLE_EQ(*back.hours_not_worked, 112);

    const QList<CompensationRecord> records = read_compensation_records(e.db);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].gross_row, row.id);
    EXPECT_EQ(records[0].fund_b, "80:00");
    EXPECT_EQ(records[0].fund_c, "32:00");
    EXPECT_EQ(records[0].excluded_days, 18);
    EXPECT_EQ(records[0].document, "NE123");
    EXPECT_EQ(records[0].from, day(3, 3, 2025));
    EXPECT_DOUBLE_EQ(records[0].total, 12551.20);
}

TEST(Compensation, ASicknessOfAYearWithoutLimitsIsRefusedNotPaidNothing) {
    SickEmployee e;
    EXPECT_THROW(
        compute_compensation(e.db, 7, CompensationKind::Sickness, day(4, 1, 2027), day(8, 1, 2027), 2027),
        ActionError);
    EXPECT_NO_THROW(
        compute_compensation(e.db, 7, CompensationKind::Care, day(4, 1, 2027), day(8, 1, 2027), 2027));
}
