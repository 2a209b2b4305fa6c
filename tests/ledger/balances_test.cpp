#include "ledger/core/recap/account_balances.h"
#include "ledger/windows/recap/account_balances_window.h"
#include "recap_journal_fixture.h"

#include <QCheckBox>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// A firm of 2025: opening balances, three months of postings, later months and earlier years.
struct BalancesFixture : test::LedgerJournalFixture {
    BalancesFixture() {
        add({{0, 2025, 1, 211, 0, 1000.0, {}}, // opening state of 2025
             {0, 2025, 1, 411, 0, {}, 1000.0},
             {12, 2023, 3, 311, 5, 2000.0, {}}, // open item carried from 2023
             {11, 2024, 2, 321, 0, {}, 605.0},  // open item carried from 2024
             {1, 2025, 1, 221, 0, 300.45, {}},
             {1, 2025, 1, 211, 0, {}, 300.45},
             {3, 2025, 2, 501, 0, 0.1, {}},
             {3, 2025, 2, 501, 0, 0.2, {}},
             {3, 2025, 2, 221, 0, {}, 0.3},
             {3, 2025, 4, 221, 1, 50.0, 20.0},
             {4, 2025, 1, 221, 0, 999.0, {}}, // after the posting month
             {12, 2025, 1, 211, 0, {}, 5.0},
             {1, 2026, 1, 211, 0, 77.0, {}}}); // a later year
    }
};

struct Expected {
    int su, au;
    double balance;
};

void expect_balances(const QList<AccountBalance>& got, const QList<Expected>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].su, expected[i].su);
        EXPECT_EQ(got[i].au, expected[i].au);
        EXPECT_DOUBLE_EQ(got[i].balance, expected[i].balance);
    }
}

} // namespace

TEST(AccountBalances, SumTheYearUpToTheMonthWithOpeningAndEveryEarlierYear) {
    BalancesFixture f;
    const QList<Expected> all{{211, 0, 699.55}, {221, 0, 300.15},  {221, 1, 30.0}, {311, 5, 2000.0},
                              {321, 0, -605.0}, {411, 0, -1000.0}, {501, 0, 0.3}};
    struct Case {
        const char* name;
        std::array<std::int16_t, 5> chosen;
        bool only_chosen;
        QList<Expected> expected;
    };
    const Case cases[] = {
        {"every account", {0, 0, 0, 0, 0}, false, all},
        {"option on, nothing chosen", {0, 0, 0, 0, 0}, true, all},
        {"chosen accounts ignored with the option off", {211, 221, 0, 0, 0}, false, all},
        {"211 and 221 with their analytics", {211, 221, 0, 0, 0}, true, {all[0], all[1], all[2]}},
        {"zeros and negatives skipped", {0, -5, 321, 0, 0}, true, {all[4]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_balances(account_balances(f.db(), 3, 2025, c.chosen, c.only_chosen), c.expected);
    }
    // At month 0 only the opening state and the earlier years count.
    expect_balances(account_balances(f.db(), 0, 2025, {}, false),
                    {{211, 0, 1000.0}, {311, 5, 2000.0}, {321, 0, -605.0}, {411, 0, -1000.0}});
}

TEST(AccountBalances, WindowListsTheChosenAccountsAndAllOfThemWhenTheOptionIsCleared) {
    BalancesFixture f;
    f.session.year = 2025;
    f.session.control.balance_watch_accounts = {221, 0, 0, 0, 0};
    AccountBalancesWindow w(f.session);
    w.zust_mesic = 3;
    w.zust_rok = 2025;
    w.show();
    ASSERT_EQ(w.objectName(), "TForm145");
    QTableWidget* g = w.grid();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), "221");
    EXPECT_EQ(g->item(1, 1)->text(), "1");
    EXPECT_EQ(g->item(0, 2)->text(), "300,15 Kč");

    w.findChild<QCheckBox*>("cbPouzeVybrane")->click();
    EXPECT_EQ(g->rowCount(), 7);
    EXPECT_EQ(g->item(5, 2)->text(), "-1 000,00 Kč");
}
