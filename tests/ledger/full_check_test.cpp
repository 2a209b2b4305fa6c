#include "ledger/core/check/full_check.h"
#include "recap_journal_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

QString allowed(const QString& listed, const QString& range) {
    return listed.leftJustified(20, '.') + range;
}

// A journal of 2026 holding each fault the check knows, beside rows that pass.
struct CheckJournal : test::LedgerJournalFixture {
    QStringList chart{"211000" + allowed("", "0099") + "Pokladna", "311000" + allowed("", "0099") + "Odběratelé",
                      "501000" + allowed("01", "....") + "Spotřeba", "602000" + allowed("", "0099") + "Tržby"};
    QStringList outputs{"007" + allowed("", "0099"), "008" + allowed("02", "....")};
    QStringList units{"00000005"};
    qint64 openItemFault = 0, openItemOtherYear = 0, unitFault = 0, noAccount = 0;

    CheckJournal() {
        session.control.cost_range1_from = 500;
        session.control.cost_range1_to = 599;
        session.control.revenue_range1_from = 600;
        session.control.revenue_range1_to = 699;
        session.control.customer_vat_accounts[0] = 311;
        // document `doc` of `month`: the tested row against a cash row of the same amount
        auto pair = [this](int month, int doc, int su, int st, int output, double amount, QVariantHash more = {}) {
            more.insert("Doklad", doc);
            more.insert("St", st);
            more.insert("Vykon", output);
            const qint64 row = add({month, 2026, 1, su, 0, amount, {}, more});
            add({month, 2026, 1, 211, 0, {}, amount, {{"Doklad", doc}}});
            return row;
        };
        noAccount = pair(1, 1, 999, 0, 0, 10);
        pair(1, 2, 501, 2, 7, 10);
        pair(1, 3, 501, 1, 9, 10);
        pair(1, 4, 602, 3, 8, 10);
        pair(1, 5, 211, 0, 5, 10);
        pair(1, 6, 501, 1, 7, 10, {{"Kalk_jed", 5}});
        unitFault = pair(2, 7, 501, 1, 7, 10, {{"Kalk_jed", 7}});
        // Double entry: 1 000,00 against 999,99 is listed, a difference of 0,0005 is not.
        add({3, 2026, 1, 211, 0, 1000.0, {}, {{"Doklad", 50}}});
        add({3, 2026, 1, 211, 0, {}, 999.99, {{"Doklad", 50}}});
        add({3, 2026, 1, 211, 0, 10.0, {}, {{"Doklad", 51}}});
        add({3, 2026, 1, 211, 0, {}, 9.9995, {{"Doklad", 51}}});
        openItemFault = pair(5, 60, 311, 0, 0, 10, {{"Datum_Zuctovani", "2026-04-30"}, {"Cfa", 1.0}});
        openItemOtherYear = pair(4, 61, 311, 0, 0, 10, {{"Datum_Zuctovani", "2025-04-30"}, {"Cfa", 2.0}});
        // The opening state and other years are not checked.
        add({0, 2026, 1, 999, 0, 5.0, {}, {{"Doklad", 90}, {"Kalk_jed", 7}}});
        add({6, 2025, 1, 999, 0, 5.0, {}, {{"Doklad", 91}}});
    }
    FullCheckRules rules() { return {session.control, chart, outputs, units, 2026}; }
};

} // namespace

TEST(FullCheck, FindsEachFaultKindOnce) {
    CheckJournal j;
    const std::optional<FullCheckLists> found = run_full_check(j.db(), j.rules(), {});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->accounts, (QStringList{"1 krát:  211/000  -  00:  účet-výkon",
                                            "1 krát:  501/000  -  01  009:  výkon",
                                            "1 krát:  501/000  -  02  007:  účet-středisko",
                                            "1 krát:  602/000  -  03  008:  výkon-středisko",
                                            "1 krát:  999/000  -  00:  účet"}));
    EXPECT_EQ(found->doubleEntry, QStringList{"Měsíc: 3,  doklad: 50"});
    EXPECT_EQ(found->openItemDates, QStringList{QString("Položka %1 : 05 - 30.4.2026").arg(j.openItemFault)});
    EXPECT_EQ(found->calcUnits, QStringList{QString("Pol.%1 : 7 nepovol.kalk.jed.").arg(j.unitFault)});
}

TEST(FullCheck, ItemByItemNamesTheRowAndSummariesCountRows) {
    CheckJournal j;
    j.add({1, 2026, 1, 999, 0, 1.0, {}, {{"Doklad", 1}}});
    j.add({1, 2026, 1, 211, 0, {}, 1.0, {{"Doklad", 1}}});
    FullCheckOptions o;
    EXPECT_TRUE(run_full_check(j.db(), j.rules(), o)->accounts.contains("2 krát:  999/000  -  00:  účet"));
    o.accounts = AccountCheck::ItemByItem;
    const QStringList items = run_full_check(j.db(), j.rules(), o)->accounts;
    EXPECT_TRUE(items.contains(QString("Položka %1:  999/000  -  00:  účet").arg(j.noAccount)));
    EXPECT_EQ(items.filter("999/000").size(), 2);
}

TEST(FullCheck, FinalLinesSayWhatRanAndAStopGivesNothing) {
    test::LedgerJournalFixture f;
    f.add({0, 2026, 1, 211, 0, 5.0, {}, {{"Doklad", 1}}}); // opening rows only
    const QStringList none;
    FullCheckRules rules{f.session.control, none, none, none, 2026};
    FullCheckOptions o;
    FullCheckLists lists = *run_full_check(f.db(), rules, o);
    add_final_lines(lists, o);
    EXPECT_EQ(lists.accounts, (QStringList{"", QString(25, ' ') + "BEZ  CHYBY"}));
    EXPECT_EQ(lists.calcUnits, (QStringList{"", QString(15, ' ') + "BEZ  CHYBY"}));
    o.accounts = AccountCheck::None;
    o.calcUnits = false;
    FullCheckLists skipped;
    add_final_lines(skipped, o);
    EXPECT_EQ(skipped.accounts, (QStringList{"", QString(20, ' ') + "NEKONTROLOVÁNO"}));
    EXPECT_EQ(skipped.calcUnits, (QStringList{"", QString(10, ' ') + "NEKONTROLOVÁNO"}));
    const QStringList printed = direct_print_lines(lists, o);
    EXPECT_EQ(printed.first(), "ZJIŠTĚNÉ  NESROVNALOSTI");
    EXPECT_FALSE(printed.contains("1. ÚČTY - VÝKONY"));
    EXPECT_TRUE(printed.contains("2. PODVOJNOST"));
    EXPECT_FALSE(printed.contains("4. KALKULAČNÍ  JEDNOTKY"));

    CheckJournal j;
    EXPECT_FALSE(run_full_check(j.db(), j.rules(), {}, [](qint64, qint64) { return false; }));
}

TEST(DatabaseCheck, CountsBlankAmountsAndSetsThemToZero) {
    test::LedgerJournalFixture f;
    f.add({{1, 2026, 1, 211, 0, 5.0, {}}, {1, 2026, 1, 211, 0, {}, 5.0}, {1, 2026, 1, 211, 0, 1.0, 2.0}});
    EXPECT_EQ(count_blank_amounts(f.db()), 2);
    EXPECT_EQ(fill_blank_amounts(f.db()), 2);
    EXPECT_EQ(count_blank_amounts(f.db()), 0);
    EXPECT_DOUBLE_EQ(f.db().scalar("SELECT SUM(Kcs_MD) + SUM(Kcs_Dal) FROM Uctovano").toDouble(), 13.0);
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM Uctovano WHERE Kcs_MD = 0 AND Kcs_Dal = 5").toInt(), 1);
}
