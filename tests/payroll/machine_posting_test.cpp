#include "ledger/core/control/ledger_control_record.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/posting/machine_posting.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "support/firm_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

struct MachineMonth {
    MachineMonth() {
        found_payroll_folder(firm.payrollFolder(), 2026, QStringLiteral("/"));
        ledger::LedgerControlRecord{}.save(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        payroll.createTable(month_table_layout(QStringLiteral("Hrube"), 3));
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 3));
    }
    void machine(int number, int su, int au, int centre, int output, double rate) {
        payroll.insert(QStringLiteral("Stroje"),
                       {{"Stroj", number}, {"Su", su}, {"Au", au}, {"St", centre}, {"Vykon", output}, {"Sazba", rate}});
    }
    void hours(int worker, int machine, int centre, int output, double hours) {
        payroll.insert(QStringLiteral("Hrube03"), {{"Cislo_pracovnika", worker}, {"Modul", 1}, {"Sloupec", 1}, {"Stroj", machine},
                                                   {"Stredisko", centre}, {"Vykon", output}, {"Hod_od", hours}});
    }
    void home(int worker, int centre) {
        payroll.insert(QStringLiteral("Listin03"), {{"Cislo_pracovnika", worker}, {"Modul", 89},
                                                    {"Poznamka", QString(79, QLatin1Char(' ')) + zero_pad(centre, 2) + "0000100"}});
    }
    ledger::PostingResult post() {
        return post_machine_costs(firm.ledgerFolder(), 2026, 3, compute_machine_costs(payroll, 3), 55);
    }

    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database payroll{firm.payrollFolder()};
    store::Database ledger{firm.ledgerFolder()};
};

} // namespace

TEST(MachinePosting, HoursTimesTheRateGoToTheWorkedCentreAndTheMachinesAccount) {
    MachineMonth m;
    m.machine(12, 648, 1, 5, 0, 350);
    m.hours(1, 12, 3, 110, 10.5);
    const MachineCosts costs = compute_machine_costs(m.payroll, 3);
    ASSERT_EQ(costs.rows.size(), 1);
    EXPECT_EQ(costs.rows[0].amount, 3675);
    EXPECT_EQ(costs.rows[0].debit, QStringLiteral("548/001-03 110"));
    EXPECT_EQ(costs.rows[0].credit, QStringLiteral("648/001-05 000"));

    const ledger::PostingResult out = m.post();
    ASSERT_TRUE(out.posted()) << out.message.toStdString();
    ASSERT_EQ(out.row_ids.size(), 2);
    store::Query q = m.ledger.query(QStringLiteral("SELECT Su, Au, St, Vykon, Kcs_MD, Kcs_Dal, Nj1, Doklad, Puvod, "
                                                   "Datum_Zuctovani FROM Uctovano ORDER BY Pocitadlo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 548);
    EXPECT_EQ(q.value(2).toInt(), 3);
    EXPECT_EQ(q.value(3).toInt(), 110);
    EXPECT_EQ(q.value(4).toDouble(), 3675);
    EXPECT_EQ(q.value(6).toDouble(), 10.5);
    EXPECT_EQ(q.value(7).toInt(), 55);
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("mechanizace"));
    EXPECT_EQ(q.value(9).toDate(), QDate(2026, 3, 31));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 648);
    EXPECT_EQ(q.value(2).toInt(), 5);
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_EQ(q.value(5).toDouble(), 3675);
    EXPECT_EQ(q.value(6).toDouble(), 10.5);
}

TEST(MachinePosting, AmountsRoundToEvenHallersAndTheOwnCentreComesFromThePayList) {
    MachineMonth m;
    m.machine(1, 648, 0, 99, 0, 0.25);
    m.home(7, 4);
    m.hours(7, 1, 1, 0, 0.5);   // 0.125
    m.hours(8, 1, 1, 0, 1.5);   // 0.375; worker 8 has no personal row
    const MachineCosts costs = compute_machine_costs(m.payroll, 3);
    ASSERT_EQ(costs.rows.size(), 2);
    EXPECT_EQ(costs.rows[0].amount, 0.12);
    EXPECT_EQ(costs.rows[0].credit, QStringLiteral("648/000-04 000"));
    EXPECT_EQ(costs.rows[1].amount, 0.38);
    EXPECT_EQ(costs.rows[1].credit, QStringLiteral("648/000-99 000"));
}

TEST(MachinePosting, AMachineMissingOrTwiceStopsTheRunAndAMonthWithoutHoursHasNoRows) {
    MachineMonth m;
    EXPECT_TRUE(compute_machine_costs(m.payroll, 3).rows.isEmpty());
    m.machine(2, 648, 0, 1, 0, 100);
    m.machine(2, 648, 1, 1, 0, 100);
    m.hours(1, 2, 1, 0, 3);
    m.hours(1, 9, 1, 0, 3);
    EXPECT_EQ(compute_machine_costs(m.payroll, 3).errors,
              QStringList({"V souboru \"STROJE.DB\" je opakovaný záznam", "   pro stroj číslo 2 - nepřípustné.",
                           "V souboru \"STROJE.DB\" nebyl nalezen stroj číslo 9."}));
}

TEST(MachinePosting, ARepeatedRunPostsOnlyTheDifference) {
    MachineMonth m;
    m.machine(12, 648, 1, 5, 0, 100);
    m.hours(1, 12, 3, 110, 10);
    m.hours(2, 12, 3, 110, 5);
    ASSERT_TRUE(m.post().posted());
    const ledger::PostingResult same = m.post();
    ASSERT_TRUE(same.posted());
    EXPECT_TRUE(same.row_ids.isEmpty());

    m.payroll.exec(QStringLiteral("UPDATE Hrube03 SET Hod_od = 2 WHERE Cislo_pracovnika = 2"));
    const ledger::PostingResult less = m.post();
    ASSERT_TRUE(less.posted());
    store::Query q = m.ledger.query(QStringLiteral("SELECT Kcs_MD, Kcs_Dal, Nj1 FROM Uctovano WHERE Davka = ? ORDER BY Pocitadlo"),
                                    {less.batch});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), -300);
    EXPECT_EQ(q.value(2).toDouble(), -3);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toDouble(), -300);
    EXPECT_FALSE(q.next());
}
