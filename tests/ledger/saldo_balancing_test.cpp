#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/saldo/balancing/balancing_posting.h"
#include "platform/store/database.h"
#include "recap_journal_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Customer account 311, supplier account 321, costs 501-599 and revenues 601-699; the control
// record is in the folder, where the posting reads the closed months.
struct BalancingFixture : test::LedgerJournalFixture {
    LedgerControlRecord control;

    BalancingFixture() {
        control.customer_vat_accounts[0] = 311;
        control.supplier_vat_accounts[0] = 321;
        control.cost_range1_from = 501;
        control.cost_range1_to = 599;
        control.revenue_range1_from = 601;
        control.revenue_range1_to = 699;
        save_control();
    }

    void save_control() { control.save(session.ledgerFolder + QStringLiteral("/rid_ucet.idx")); }

    // One open item of `balance` (debit - credit) in two rows of different months.
    void item(int su, int partner, double cfa, double balance, int batch = 1) {
        const double invoice = 1000;
        const bool supplier = su == 321;
        const QVariantHash more{{QStringLiteral("Dod_odb"), partner},
                                {QStringLiteral("Cfa"), cfa},
                                {QStringLiteral("A1"), QStringLiteral("Partner %1").arg(partner)}};
        if (supplier) {
            add({2, 2026, batch, su, 0, {}, invoice, more});
            add({3, 2026, batch, su, 0, invoice + balance, {}, more});
        } else {
            add({2, 2026, batch, su, 0, invoice, {}, more});
            add({3, 2026, batch, su, 0, {}, invoice - balance, more});
        }
    }

    std::vector<SaldoRow> rows() { return *load_saldo_rows(db(), control); }

    int journal_rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(); }

    BalancingRequest request(int counter_su, double max_difference = 5) {
        BalancingRequest q;
        q.max_difference = max_difference;
        q.year = 2026;
        q.month = 4;
        q.counter_su = counter_su;
        q.counter_au = 100;
        q.centre = 2;
        q.output = 0;
        q.document = 4001;
        q.date = DateValue::fromYmd(2026, 4, 30);
        return q;
    }

    // "Su/Dod_odb MD DAL" of the rows the run wrote, with their batch and texts checked alike.
    QStringList written(int expected_batch) {
        QStringList out;
        store::Query q = db().query(QStringLiteral("SELECT Su, Dod_odb, Kcs_MD, Kcs_Dal, Kcs, Davka, Doklad, Puvod, "
                                                   "Text, Vykon, Au, St FROM Uctovano WHERE Mesic_zuctovani = 4 "
                                                   "AND Doklad = 4001 ORDER BY Pocitadlo"));
        while (q.next()) {
            EXPECT_EQ(q.value(5).toInt(), expected_batch);
            EXPECT_EQ(q.value(6).toInt(), 4001);
            EXPECT_EQ(q.value(7).toString(), balancing_text);
            EXPECT_EQ(q.value(8).toString(), balancing_text);
            EXPECT_TRUE(q.value(9).isNull());  // output 0 stays empty
            out << QStringLiteral("%1/%2 %3 %4 %5").arg(q.value(0).toInt()).arg(q.value(1).toInt())
                       .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
        }
        return out;
    }
};

QStringList item_keys(const std::vector<BalancingItem>& items) {
    QStringList keys;
    for (const BalancingItem& i : items) keys << QStringLiteral("%1/%2 %3").arg(i.su).arg(i.partner).arg(i.balance);
    return keys;
}

} // namespace

TEST(Balancing, ItemsUpToTheMaximumDifference) {
    BalancingFixture f;
    f.item(311, 1, 11, 3.20);
    f.item(311, 2, 12, -4.99);
    f.item(311, 3, 13, 5.00);
    f.item(311, 4, 14, 5.01);
    f.item(311, 5, 15, 0.0005);
    f.item(311, 6, 16, 0);
    f.item(321, 7, 17, -5.01);
    f.item(321, 8, 18, -5.00);  // the last item of the rows
    const auto rows = f.rows();
    BalancingRequest q = f.request(548);
    EXPECT_EQ(item_keys(balancing_items(rows, q)), QStringList({"311/1 3.2", "311/2 -4.99", "311/3 5", "321/8 -5"}));
    q.su = 321;
    EXPECT_EQ(item_keys(balancing_items(rows, q)), QStringList({"321/8 -5"}));
    q.au = 1;
    EXPECT_EQ(item_keys(balancing_items(rows, q)), QStringList());
    EXPECT_TRUE(balancing_items(rows, f.request(548, 0)).empty());
}

TEST(Balancing, CostCounterAccountTakesTheDifferenceOnItsDebitOnce) {
    BalancingFixture f;
    f.item(311, 1, 11, 3.20, 2);
    f.item(321, 2, 12, -4.00, 3);
    f.add({4, 2026, 3, 501, 0, 10.0, {}});
    f.add({4, 2026, 7, 0, 0, 10.0, {}});  // a row without an account does not count for the batch

    const BalancingOutcome out = post_balancing(f.db(), f.control, f.request(548));
    ASSERT_TRUE(out.posting.posted()) << out.posting.message.toStdString();
    EXPECT_EQ(out.rows, 3);
    EXPECT_DOUBLE_EQ(out.debit, 3.20);
    EXPECT_DOUBLE_EQ(out.credit, 3.20);
    EXPECT_EQ(out.message(), QStringLiteral("Převedených položek 3\nKontrolní čísla: \nMD:            3,20\n"
                                            "DAL:            3,20"));
    // The unused side of each row holds 0.
    EXPECT_EQ(f.written(4), QStringList({"311/1 0 3.2 3.2", "321/2 4 0 4", "548/0 -0.8 0 -0.8"}));

    // Run again: the items are balanced now and nothing more is written.
    const int before = f.journal_rows();
    const BalancingOutcome again = post_balancing(f.db(), f.control, f.request(548));
    ASSERT_TRUE(again.posting.posted());
    EXPECT_EQ(again.rows, 0);
    EXPECT_EQ(f.journal_rows(), before);
    EXPECT_TRUE(balancing_items(f.rows(), f.request(548)).empty());
}

TEST(Balancing, RevenueCounterAccountTakesTheDifferenceOnItsCredit) {
    BalancingFixture f;
    f.item(311, 1, 11, 3.20);
    f.item(321, 2, 12, -4.00);
    BalancingRequest q = f.request(648);
    q.output = 15;
    const BalancingOutcome out = post_balancing(f.db(), f.control, q);
    ASSERT_TRUE(out.posting.posted());
    EXPECT_DOUBLE_EQ(out.debit, 4.00);
    EXPECT_DOUBLE_EQ(out.credit, 4.00);
    store::Query counter = f.db().query(QStringLiteral(
        "SELECT Kcs_MD, Kcs_Dal, Vykon, Au, St, Davka FROM Uctovano WHERE Su = 648"));
    ASSERT_TRUE(counter.next());
    EXPECT_FALSE(counter.value(0).isNull());  // the unused side holds 0, never an empty amount
    EXPECT_DOUBLE_EQ(counter.value(0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(counter.value(1).toDouble(), 0.80);
    EXPECT_EQ(counter.value(2).toInt(), 15);
    EXPECT_EQ(counter.value(3).toInt(), 100);
    EXPECT_EQ(counter.value(4).toInt(), 2);
    EXPECT_EQ(counter.value(5).toInt(), 1);  // an empty month starts at batch 1
}

TEST(Balancing, ClosedMonthIsRefusedAndNothingWritten) {
    BalancingFixture f;
    f.item(311, 1, 11, 3.20);
    f.control.closed_months[4] = true;
    f.save_control();
    const int before = f.journal_rows();
    const BalancingOutcome out = post_balancing(f.db(), f.control, f.request(548));
    EXPECT_EQ(out.posting.status, PostingResult::Status::ClosedMonth);
    EXPECT_EQ(out.posting.message, QStringLiteral("POZOR: měsíc 4 je již uzavřený !!!"));
    EXPECT_EQ(f.journal_rows(), before);
}

TEST(Balancing, EntryErrorsInTheWindowsOrder) {
    LedgerControlRecord control;
    control.cost_range1_from = 501;
    control.cost_range1_to = 599;
    control.revenue_range2_from = 601;
    control.revenue_range2_to = 699;
    control.closed_months[3] = true;
    const BalancingEntry good{"311", "", "5", "4", "548", "", "", "1", "4001", DateValue::fromYmd(2026, 4, 30)};
    EXPECT_TRUE(balancing_entry_errors(good, control).isEmpty());
    EXPECT_TRUE(balancing_entry_errors({"", "", "5", "4", "648", "", "", "1", "4001", {}}, control).isEmpty());
    const struct {
        BalancingEntry entry;
        QStringList errors;
    } cases[] = {
        {{"", "2", "5", "4", "548", "", "", "1", "4001", {}}, {"Je-li zadán u saldokonta AÚ, musí být též zadán SÚ."}},
        {{"", "", "", "", "", "", "", "", "", {}},
         {"Nezadali jste diferenci.", "Nezadali jste měsíc zúčtování.", "Nezadali jste účet pro dorovnání.",
          "Nezadali jste výkon.", "Nezadali jste číslo dokladu."}},
        {{"", "", "5", "13", "548", "", "", "1", "4001", {}}, {"Takový měsíc neexistuje !!!"}},
        {{"", "", "5", "03", "548", "", "", "1", "4001", {}}, {"POZOR: měsíc 03 je již uzavřený !!!"}},
        {{"", "", "5", "4", "311", "", "", "1", "4001", {}}, {"Účet pro dorovnání musí být účet nákladů nebo výnosů."}},
    };
    for (const auto& c : cases) EXPECT_EQ(balancing_entry_errors(c.entry, control), c.errors) << c.errors.join(" ").toStdString();
}
