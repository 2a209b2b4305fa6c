#include "payroll/core/employees/minimum_base_waiver.h"
#include "payroll/core/netpay/wage_browser_queries.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/net_pay_fixture.h"
#include "platform/store/query.h"
#include "support/child_processes.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

using namespace morvel;
using namespace morvel::payroll;
using Outcome = NetPayResult::Outcome;

namespace {

constexpr int deduction_column = 13;  // module 10
constexpr int advance_column = 17;    // module 13

} // namespace

// March 2026 has 22 days from Monday to Friday.
TEST(NetPayRun, EveryEmployeeOfTheMonthToTheCrown) {
    test::PayrollMonth m;
    m.addEmployee(1);
    m.addGross(1, 1, 1, 39999.2);  // the column is rounded up: 40 000
    m.addChild(1, 1267, "150101/0001");
    m.addEmployee(2);  // a deduction order and an advance
    m.addGross(2, 1, 2, 30000);
    m.addFixed(2, deduction_column, 5000);
    m.addFixed(2, advance_column, 3000);
    m.addEmployee(3, {{"Staly_plat", 30000}});
    m.addEmployee(4);  // taxed on employee 5's income too
    m.addGross(4, 1, 1, 20000);
    m.addEmployee(5, {{"Kdo_plati_dan", 4}});
    m.addGross(5, 1, 1, 10000);
    m.addEmployee(6, {{"pomer_do", "2025-12-31"}});  // gone and without wages: not in the month

    NetPayRequest request = m.request();
    request.settings.fixed_salary_column = 2;
    const NetPayResult r = compute_net_pay(m.db, request);
    ASSERT_EQ(r.outcome, Outcome::Done) << r.errors.join('\n').toStdString();
    EXPECT_EQ(r.employees, 5);
    const struct {
        int employee;
        double gross, social, health, tax, net;
    } expected[] = {
        {1, 40000, 2840, 1800, 6000 - 2570 - 1267, 33197},
        {2, 30000, 2130, 1350, 1930, 30000 - 2130 - 1350 - 1930 - 5000 - 3000},
        {3, 30000, 2130, 1350, 1930, 24590},
        {4, 20000, 1420, 900, 4500 - 2570, 20000 - 1420 - 900 - 1930},
        {5, 10000, 710, 450, 0, 8840},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.employee);
        EXPECT_EQ(m.value(e.employee, 2), e.gross);
        EXPECT_EQ(m.value(e.employee, 7), e.social);
        EXPECT_EQ(m.value(e.employee, 8), e.health);
        EXPECT_EQ(m.value(e.employee, 9), e.tax);
        EXPECT_EQ(m.value(e.employee, 14), e.net);
    }
    EXPECT_EQ(m.value(6, 14), 0);
    EXPECT_EQ(m.value(2, 12), 2130 + 1350 + 1930 + 5000);
    EXPECT_EQ(m.value(2, 13), 3000);
    EXPECT_EQ(m.value(1, 88), 0);
    EXPECT_TRUE(m.note(1, 88).endsWith(QStringLiteral("1 267")) || m.note(1, 88).endsWith(QStringLiteral("1267")));
    EXPECT_EQ(m.value(3, 51), 22);  // the salary's days
    // The payer's base holds the dependant's; the dependant's tax rows stop at its base.
    EXPECT_EQ(m.value(4, 63), 30000);
    EXPECT_TRUE(m.note(4, 63).contains(QStringLiteral("(od pracovníka 000005")));
    EXPECT_TRUE(m.note(5, 63).startsWith(QStringLiteral("zdaňuje pracovník číslo 4")));
    EXPECT_EQ(m.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Listin03 WHERE Cislo_pracovnika = 5 AND Modul = 9"))
                  .toInt(),
              0);
    EXPECT_EQ(r.totals.gross_wages, 130000);
    EXPECT_EQ(r.employer_health, 2 * (40000 + 30000 + 30000 + 20000 + 10000) * 0.045);
}

// The wage compensation of sickness and quarantine is taxed with the pay but insures nothing;
// another benefit of module 5 stays out of the tax, as do the days of care paid by the state.
TEST(NetPayRun, SicknessCompensationIsTaxedNotInsured) {
    test::PayrollMonth m;
    constexpr int sickness = 7, other_benefit = 8;  // module 5
    m.addEmployee(1);
    m.addGross(1, 1, 1, 30000);
    m.addGross(1, 5, sickness, 1999.5);
    m.addGross(1, 5, other_benefit, 500);
    NetPayRequest request = m.request();
    request.statutory.sickness_compensation_column = sickness;
    const NetPayResult r = compute_net_pay(m.db, request);
    ASSERT_EQ(r.outcome, Outcome::Done) << r.errors.join('\n').toStdString();
    EXPECT_EQ(m.value(1, 61), 30000);
    EXPECT_EQ(m.value(1, 62), 30000);
    EXPECT_EQ(m.value(1, 63), 31999);  // the base as paid; the advance is taken of 32 000
    EXPECT_EQ(m.value(1, 9), 4800 - 2570);
    EXPECT_EQ(m.value(1, 14), 30000 + 2000 + 500 - 2130 - 1350 - 2230);

    EXPECT_EQ(taxable_income(m.db, 1, 1, 12, request.statutory), 30000 + 2000);
    request.statutory.sickness_compensation_column = 0;
    request.statutory.care_compensation_column = sickness;
    EXPECT_EQ(taxable_income(m.db, 1, 1, 12, request.statutory), 30000);
}

// Benefits in hallers that add up to the crown deducted: the pay is nothing, not a negative pay,
// though the binary sum of the hallers falls a hair short of the crown.
TEST(NetPayRun, HallersAddUpExactly) {
    const struct {
        int module, column;
        std::vector<double> amounts;
    } cases[] = {
        {5, 8, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}},
        {4, 6, {0.7, 0.2, 0.1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        test::PayrollMonth m;
        m.addEmployee(1);
        for (double amount : c.amounts) m.addGross(1, c.module, c.column, amount);
        m.addFixed(1, deduction_column, 1);
        const NetPayResult r = m.compute();
        ASSERT_EQ(r.outcome, Outcome::Done) << r.errors.join('\n').toStdString();
        EXPECT_EQ(m.value(1, 12), 1);
        EXPECT_EQ(m.value(1, 14), 0);
    }
}

TEST(NetPayRun, NegativePaysEndInZapornaAndTheMonthWithoutPayList) {
    test::PayrollMonth m;
    m.addEmployee(1);
    m.addGross(1, 1, 1, 20000);
    m.addEmployee(2);  // only an advance
    m.addFixed(2, advance_column, 3000);
    const NetPayResult refused = m.compute();
    ASSERT_EQ(refused.outcome, Outcome::NegativePays);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("Pracovník  č.  2:   -3 000,00  Kč")))
        << refused.errors.join('\n').toStdString();
    EXPECT_FALSE(m.db.tableExists(QStringLiteral("Listin03")));
    EXPECT_EQ(m.value(2, 14, negative_pays_table), -3000);
    EXPECT_EQ(m.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Zaporna WHERE Cislo_pracovnika <> 2")).toInt(), 0);

    // "---" in the structure's text of module 14 lets negative pays through.
    m.db.exec(QStringLiteral("UPDATE Ridici SET text = 'k výplatě ---' WHERE Modul = 14"));
    const NetPayResult allowed = m.compute();
    ASSERT_EQ(allowed.outcome, Outcome::Done);
    EXPECT_EQ(m.value(2, 14), -3000);
    EXPECT_FALSE(m.db.tableExists(negative_pays_table));
}

TEST(NetPayRun, ErrorsAndInterruptLeaveNoPayList) {
    test::PayrollMonth m;
    m.addEmployee(1);
    m.addGross(1, 1, 1, 20000);
    ASSERT_EQ(m.compute().outcome, Outcome::Done);
    ASSERT_TRUE(m.db.tableExists(QStringLiteral("Listin03")));

    NetPayRequest stopped = m.request();
    stopped.progress = [](qint64 done, qint64) { return done < 1; };
    EXPECT_EQ(compute_net_pay(m.db, stopped).outcome, Outcome::Interrupted);
    EXPECT_FALSE(m.db.tableExists(QStringLiteral("Listin03")));

    m.addEmployee(2, {{"Kdo_plati_dan", 99}});  // a payer without a card
    m.addGross(2, 1, 1, 5000);
    const NetPayResult r = m.compute();
    EXPECT_EQ(r.outcome, Outcome::Errors);
    EXPECT_EQ(r.errors, (QStringList{QStringLiteral("Chybná kombinace pro zdanění:"), QStringLiteral("     000002 - 000099")}));
    EXPECT_FALSE(m.db.tableExists(QStringLiteral("Listin03")));
    EXPECT_FALSE(m.db.tableExists(negative_pays_table));
    // Only the work tables of the runs were made, and none is left.
    EXPECT_EQ(m.db.tableNames().filter(QStringLiteral("LS")).size(), 0);
}

// Health code 1 pays from the pay itself: an employment below the minimum base with no waiver is
// told (the law wants the minimum, act 592/1992 § 3(7)-(8)), and the pay list is made all the same.
TEST(NetPayRun, AnEmploymentOfHealthCodeOneBelowTheMinimumBaseIsToldAndNotStopped) {
    test::PayrollMonth m;
    m.db.addField(QStringLiteral("Os_karty"), store::FieldDef::of(minimum_base_waiver_column, store::FieldType::SmallInt));
    const struct {
        int employee;
        QVariantHash card;
        double gross;
        bool told;
    } cases[] = {
        {1, {}, 12000, true},
        {2, {{"Jake_zdravotni", 2}}, 12000, false},       // pays from the minimum base
        {3, {{"Min_vz_neuplatni", 3}}, 12000, false},     // the law waives the minimum
        {4, {}, 30000, false},                            // above the minimum
        {5, {{"pomer_od", "2026-03-20"}}, 12000, false},  // 12 days: the minimum is 8 671 Kč
        {6, {{"pomer_od", "2026-03-20"}}, 8000, true},
    };
    for (const auto& c : cases) {
        m.addEmployee(c.employee, c.card);
        m.addGross(c.employee, 1, 1, c.gross);
    }
    const NetPayResult r = m.compute();
    ASSERT_EQ(r.outcome, Outcome::Done) << r.errors.join('\n').toStdString();
    EXPECT_TRUE(m.db.tableExists(QStringLiteral("Listin03")));
    EXPECT_EQ(r.warnings.size(), 2) << r.warnings.join('\n').toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employee);
        const QString named = QStringLiteral("Pracovník %1 Zaměstnanec %1").arg(c.employee);
        const bool told = std::any_of(r.warnings.begin(), r.warnings.end(), [&](const QString& w) { return w.startsWith(named); });
        EXPECT_EQ(told, c.told);
    }
    EXPECT_TRUE(r.warnings.value(0).contains(QStringLiteral("12 000,00 Kč, pod minimálním základem 22 400,00 Kč za 31 dní")))
        << r.warnings.value(0).toStdString();
    EXPECT_TRUE(r.warnings.value(0).contains(QStringLiteral("„Minimální vyměřovací základ se neuplatní“")));
    EXPECT_NEAR(m.value(1, 8), 540, 0.001);  // 4.5 % of the pay: the computation follows the card's code
    EXPECT_NEAR(m.value(2, 8), 3024 - 1080, 0.001);  // the minimum's premium less the employer's share of the pay
}

TEST(NetPayRun, PartMonthCreditsAreAskedAndANoGivesNone) {
    test::PayrollMonth m;
    m.addEmployee(1, {{"pomer_od", "2026-03-10"}});
    m.addGross(1, 1, 1, 20000);
    m.addChild(1, 1267, "150101/0001");
    NetPayRequest r = m.request();
    QStringList asked;
    r.grant_credits = [&asked](const QString& q) {
        asked << q;
        return false;
    };
    ASSERT_EQ(compute_net_pay(m.db, r).outcome, Outcome::Done);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("2570  Kč  na poplatníka")));
    EXPECT_EQ(m.value(1, 9), 3000);
    EXPECT_EQ(m.value(1, 66), 0);
    EXPECT_EQ(m.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Listin03 WHERE Modul = 88")).toInt(), 0);
}

// A run killed while it writes leaves the pay list of the run before it whole, never a part.
TEST(NetPayRun, AKilledRunLeavesNoPartialPayList) {
    test::PayrollMonth m;
    for (int e = 1; e <= 300; ++e) {
        m.addEmployee(e);
        m.addGross(e, 1, 1, 20000 + e);
    }
    ASSERT_EQ(m.compute().outcome, Outcome::Done);
    const QString count = QStringLiteral("SELECT COUNT(*), TOTAL(Hodnota) FROM Listin03");
    store::Query before = m.db.query(count);
    ASSERT_TRUE(before.next());
    const int rows = before.value(0).toInt();
    const double total = before.value(1).toDouble();
    const QString folder = m.temp.path();
    const NetPayRequest request = m.request();

    const test::KilledChild child = test::kill_during_rounds(
        [&] {
            store::Database db(folder);
            return compute_net_pay(db, request).outcome == Outcome::Done;
        },
        30000);
    ASSERT_TRUE(child.went_round);
    ASSERT_TRUE(child.killed);
    store::Database after_kill(folder);
    ASSERT_TRUE(after_kill.tableExists(QStringLiteral("Listin03")));
    store::Query after = after_kill.query(count);
    ASSERT_TRUE(after.next());
    EXPECT_EQ(after.value(0).toInt(), rows);
    EXPECT_EQ(after.value(1).toDouble(), total);
}

TEST(WageBrowser, FilterBindsEmployeeAndModuleAndBlockedValuesHaveNoModule) {
    test::PayrollMonth m;
    for (int e = 1; e <= 3; ++e) {
        m.addEmployee(e);
        m.addGross(e, 1, 1, 10000 * e);
    }
    m.db.createTable(month_table_layout(QStringLiteral("Blok"), 3));
    m.db.insert(QStringLiteral("Blok03"), {{"Cislo_pracovnika", 2}, {"dan_abs", 500}});
    ASSERT_EQ(m.compute().outcome, Outcome::Done);
    const auto rows = [&m](const BrowserStatement& s) {
        QList<QVariantList> out;
        store::Query q = m.db.query(s.sql, s.params);
        while (q.next()) out << QVariantList{q.value(1), q.value(4)};
        return out;
    };
    const QList<QVariantList> all = rows(pay_list_statement({0, 0, 3}));
    const QList<QVariantList> second = rows(pay_list_statement({2, 0, 3}));
    const QList<QVariantList> net = rows(pay_list_statement({0, 14, 3}));
    EXPECT_GT(all.size(), second.size());
    for (const QVariantList& r : second) EXPECT_EQ(r[0].toInt(), 2);
    ASSERT_EQ(net.size(), 3);
    for (const QVariantList& r : net) EXPECT_EQ(r[1].toInt(), 14);
    EXPECT_EQ(rows(blocked_values_statement({0, 0, 3})).size(), 1);
    EXPECT_TRUE(blocked_values_statement({0, 14, 3}).sql.isEmpty());
    // The captions cover every column the statements show.
    EXPECT_EQ(m.db.query(gross_wages_statement({0, 0, 3}).sql).columnCount(), gross_wage_captions().size());
    EXPECT_EQ(m.db.query(pay_list_statement({0, 0, 3}).sql).columnCount(), pay_list_captions().size());
    // A blocked tax of 500 replaced employee 2's computed one.
    EXPECT_EQ(m.value(2, 64), 500);
    EXPECT_TRUE(m.note(2, 9).endsWith(QStringLiteral("blok")));
}
