#include "ledger/core/saldo/open_item_reader.h"
#include "ledger/core/saldo/open_item_table.h"
#include "ledger/core/saldo/saldo_choice.h"
#include "shared/core/action_error.h"
#include "platform/store/database.h"
#include "saldo_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::row_key;
using morvel::test::SaldoFixture;

namespace {

SaldoChoice choice_of(SaldoOutput output) {
    SaldoChoice c;
    c.output = output;
    c.day = DateValue::fromYmd(2026, 12, 31);
    c.year = 2026;
    c.month = 12;
    return c;
}

QStringList keys(const std::vector<SaldoRow>& rows) {
    QStringList k;
    for (const SaldoRow& r : rows) k << row_key(r);
    k.sort();
    return k;
}

QStringList selected(SaldoFixture& f, const SaldoChoice& c) {
    return keys(select_open_items(*load_saldo_rows(f.db(), f.control), c));
}

const QStringList kOpenWithoutMatched{
    "PŘIJATÁ 5/102 FA 700", "PŘIJATÁ 5/301 FA 250", "PŘIJATÁ 5/301 PL 100", "VYDANÁ 0/401 FA 80",
    "VYDANÁ 5/102 FA 500",  "VYDANÁ 5/102 PL 200",  "VYDANÁ 5/103 FA 300",  "VYDANÁ 5/103 PL 350",
    "VYDANÁ 5/104 FA -50",  "VYDANÁ 5/104 FA 200",  "VYDANÁ 5/601 FA 100",  "VYDANÁ 7/201 FA 1000",
    "VYDANÁ 7/201 PL 400",  "VYDANÁ 8/701 FA 100",  "VYDANÁ 8/702 FA 50",   "VYDANÁ 8/702 PL 150"};

} // namespace

TEST(SaldoRows, AmountDirectionAndTypeFollowTheAccountSide) {
    LedgerControlRecord control;
    control.customer_vat_accounts[0] = 311;
    control.supplier_other_accounts[0] = 325;
    const struct {
        int su;
        double md, dal;
        const char* expected;
    } cases[] = {{311, 100, 0, "VYDANÁ FA 100"},  {311, 0, 40, "VYDANÁ PL 40"},   {325, 0, 70, "PŘIJATÁ FA 70"},
                 {325, 70, 0, "PŘIJATÁ PL 70"},   {311, 10, 20, "VYDANÁ FA 20"},  {325, 10, 20, "PŘIJATÁ FA 20"},
                 {311, -50, 0, "VYDANÁ FA -50"}};
    for (const auto& c : cases) {
        SaldoRow r;
        r.su = c.su;
        r.md = c.md;
        r.dal = c.dal;
        classify(r, control);
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(r.direction(), r.row_type()).arg(r.amount), QString::fromUtf8(c.expected))
            << c.su << " " << c.md << " " << c.dal;
    }
}

TEST(SaldoOpenItems, UnsettledInvoicesWithoutMatchedItemsPerPartnerAndInvoice) {
    SaldoFixture f;
    EXPECT_EQ(selected(f, choice_of(SaldoOutput::CurrentPrint)), kOpenWithoutMatched);
}

TEST(SaldoOpenItems, EachSettlementFilterKeepsItsInvoices) {
    SaldoFixture f;
    SaldoChoice c = choice_of(SaldoOutput::AccountingReport);
    c.accounting_settlement = Settlement::SettledOnly;
    EXPECT_EQ(selected(f, c), QStringList({"VYDANÁ 5/101 FA 1000", "VYDANÁ 5/101 PL 1000"}));

    c.accounting_settlement = Settlement::OpenWithMatched;
    QStringList with_matched = kOpenWithoutMatched;
    with_matched << "VYDANÁ 5/601 FA 100" << "VYDANÁ 5/601 PL 100" << "VYDANÁ 9/501 FA 100";
    with_matched.sort();
    EXPECT_EQ(selected(f, c), with_matched);

    c.accounting_settlement = Settlement::All;
    const QStringList all = selected(f, c);
    EXPECT_EQ(all.size(), 21);  // every open-item row
    EXPECT_TRUE(all.contains("VYDANÁ 9/501 FA 100"));  // "(x)" counts only without matched items
}

TEST(SaldoOpenItems, StateDirectionAndLimitsChooseTheRows) {
    SaldoFixture f;
    SaldoChoice c = choice_of(SaldoOutput::CurrentBrowse);
    c.day = DateValue::fromYmd(2026, 1, 31);
    c.current_settlement = Settlement::All;
    EXPECT_EQ(selected(f, c), QStringList({"PŘIJATÁ 5/301 FA 250", "PŘIJATÁ 5/301 PL 100", "VYDANÁ 0/401 FA 80",
                                           "VYDANÁ 5/101 FA 1000", "VYDANÁ 5/104 FA 200", "VYDANÁ 7/201 PL 400"}));

    c = choice_of(SaldoOutput::AccountingBrowse);
    c.month = 1;
    c.accounting_settlement = Settlement::All;
    c.accounting_directions = Directions::ReceivedOnly;
    EXPECT_EQ(selected(f, c), QStringList({"PŘIJATÁ 5/301 FA 250", "PŘIJATÁ 5/301 PL 100"}));  // 2025 always passes

    c = choice_of(SaldoOutput::CurrentPrint);
    c.current_settlement = Settlement::All;
    c.limits.amount_from = 200.0005;  // within 0.001 below passes
    c.limits.amount_to = 350;         // equal passes
    c.limits.partner_from = c.limits.partner_to = 5;
    c.limits.cfa_from = 102;
    c.limits.cfa_to = 104;
    EXPECT_EQ(selected(f, c), QStringList({"VYDANÁ 5/102 PL 200", "VYDANÁ 5/103 FA 300", "VYDANÁ 5/103 PL 350",
                                           "VYDANÁ 5/104 FA 200"}));

    c = choice_of(SaldoOutput::CurrentPrint);
    c.limits.address = QStringLiteral("novák");
    const QStringList small_only = selected(f, c);
    EXPECT_EQ(small_only.size(), kOpenWithoutMatched.size());  // numbered partners all pass
    c.limits.address_small_only = false;
    EXPECT_EQ(selected(f, c), QStringList({"VYDANÁ 0/401 FA 80"}));
}

TEST(SaldoOpenItems, ListsDropSettledPartnersAndTheAccountingListIgnoresLimits) {
    SaldoFixture f;
    const QStringList debts = selected(f, choice_of(SaldoOutput::DebtsList));
    EXPECT_TRUE(debts.filter("8/70").isEmpty()) << debts.join(", ").toStdString();  // partner 8 nets to 0
    EXPECT_FALSE(debts.filter("VYDANÁ 5/").isEmpty());
    EXPECT_TRUE(debts.contains("VYDANÁ 9/501 FA 100"));  // no "(X)" rule for the list

    SaldoChoice c = choice_of(SaldoOutput::AccountingList);
    c.month = 1;
    c.limits.partner_from = c.limits.partner_to = 99;
    c.accounting_directions = Directions::ReceivedOnly;
    EXPECT_EQ(selected(f, c).size(), 6);  // every row of January and of 2025, settled or not
}

TEST(SaldoWorkTable, HoldsTheRowsWithItsOrdersAndNegatesPaymentsOfTheCurrentBrowse) {
    SaldoFixture f;
    auto table = build_open_item_table(f.db(), f.control, choice_of(SaldoOutput::CurrentBrowse));
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->name().startsWith("SA"));
    const auto orders = [](const QList<store::IndexDef>& indexes) {
        QStringList out;
        for (const store::IndexDef& i : indexes)
            out << i.name.toLower() + ":" + i.fields.join(",").toLower() + (i.unique ? ":unique" : "");
        return out;
    };
    const auto amounts = [&](const QString& order) {
        QList<double> out;
        for (const SaldoRow& r : read_open_items(f.db(), table->name(), order)) out << r.amount;
        return out;
    };
    // The orders are built when shown; reading in an order gives the same rows either way.
    const QList<store::IndexDef> all = open_item_table_def().indexes;
    EXPECT_EQ(orders(f.db().tableDef(table->name()).indexes), orders(all.mid(0, 1)));
    const QList<double> unbuilt = amounts(QStringLiteral("by_tr8"));
    ASSERT_EQ(unbuilt.size(), kOpenWithoutMatched.size());
    EXPECT_EQ(unbuilt.front(), -400);  // payments negated sort first by Kč
    EXPECT_TRUE(std::is_sorted(unbuilt.begin(), unbuilt.end()));
    ensure_open_item_order(f.db(), table->name(), QStringLiteral("by_tr8"));
    ensure_open_item_order(f.db(), table->name(), QStringLiteral("By_Tr8"));  // once only
    EXPECT_EQ(orders(f.db().tableDef(table->name()).indexes), orders({all[0], all[8]}));
    EXPECT_EQ(amounts(QStringLiteral("by_tr8")), unbuilt);
    const auto rows = read_open_items(f.db(), table->name(), QStringLiteral("by_tr8"));
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT Ico FROM %1 LIMIT 1").arg(table->name())).toString(), "moje ičo");

    auto list = build_open_item_table(f.db(), f.control, choice_of(SaldoOutput::AccountingList));
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Au IS NOT NULL").arg(list->name())).toInt(), 0);
    EXPECT_NE(list->name(), table->name());
}

// The rows are written with the table's width triggers lifted: the insert cuts texts itself and
// the table cuts what is written later.
TEST(SaldoWorkTable, TextsAreCutToTheirWidths) {
    SaldoFixture f;
    const QString text(40, 'y'), address = QStringLiteral("Zemědělské družstvo Horní Lhota u Kouřimi");
    f.db().liftWidthTriggers("Uctovano");  // a journal row longer than its widths
    f.post({2026, 5, 311, 77, 777, 500.0, {}, "2026-05-01", nullptr, "x", "x"});
    f.db().exec("UPDATE Uctovano SET Text = ?, A1 = ? WHERE Dod_odb = 77", {text, address});
    f.db().restoreWidthTriggers("Uctovano");
    auto table = build_open_item_table(f.db(), f.control, choice_of(SaldoOutput::CurrentBrowse));
    ASSERT_TRUE(table);
    store::Query q = f.db().query(QStringLiteral("SELECT Text, A1, PV, Ico FROM %1 WHERE Dod_odb = 77").arg(table->name()));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString(30, 'y'));
    EXPECT_EQ(q.value(1).toString(), address.left(30));
    EXPECT_EQ(q.value(2).toString(), "VYDANÁ");
    EXPECT_EQ(q.value(3).toString(), "moje ičo");
    f.db().exec(QStringLiteral("UPDATE %1 SET A2 = ?").arg(table->name()), {address});
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT max(length(A2)) FROM %1").arg(table->name())).toInt(), 30);
}

TEST(SaldoWorkTable, AnInterruptedRunLeavesNoTable) {
    SaldoFixture f;
    for (int i = 0; i < 60; ++i) f.post({2026, 5, 311, 3, double(900 + i), 10.0, {}, "2026-05-01"});
    const QStringList before = f.work_tables("SA");
    auto table = build_open_item_table(f.db(), f.control, choice_of(SaldoOutput::CurrentPrint),
                                       [](qint64 done, qint64) { return done < 50; });
    EXPECT_FALSE(table);
    EXPECT_EQ(f.work_tables("SA"), before);
}

TEST(SaldoRestriction, NamesTheActiveLimitsAndFilter) {
    SaldoChoice c = choice_of(SaldoOutput::CurrentPrint);
    c.current_settlement = Settlement::All;
    EXPECT_EQ(restriction_text(c), "bez omezení");
    c.current_settlement = Settlement::OpenWithoutMatched;
    c.limits.cfa_from = 100;
    c.limits.partner_to = 50;
    c.limits.amount_from = 10.5;
    c.limits.su = 311;
    c.limits.au = 7;
    c.limits.address = "Nov";
    EXPECT_EQ(restriction_text(c), "Cfa: 100-999999999999   Dod-Odb: 0-50   Kčs: 10,5-999999999999,99   účet: 311/007"
                                   " JEN FA NEVYROVNANÉ BEZ VYROVNANÝCH POLOŽEK  F(0): Nov");
    c.output = SaldoOutput::DebtsList;
    c.limits = {};
    EXPECT_EQ(restriction_text(c), "bez omezení");
    c.output = SaldoOutput::AccountingReport;
    c.accounting_settlement = Settlement::SettledOnly;
    EXPECT_EQ(restriction_text(c), " JEN FA VYROVNANÉ");
}

TEST(SaldoRestriction, LimitFieldsReadAsNumbersOrStopTheRun) {
    const SaldoLimits l = read_saldo_limits({"5", "", "", "", "1,5", "", "311", "", "", true});
    EXPECT_EQ(l.cfa_from, 5);
    EXPECT_EQ(l.cfa_to, 999999999999.0);
    EXPECT_EQ(l.amount_from, 1.5);
    EXPECT_EQ(l.su, 311);
    EXPECT_EQ(l.au, -1);
    EXPECT_THROW(read_saldo_limits({"abc"}), ActionError);
}
