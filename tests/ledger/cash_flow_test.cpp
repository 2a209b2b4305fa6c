#include "ledger/core/statements/cash_flow.h"
#include "ledger/core/statements/cash_flow_report.h"
#include "platform/report/dataset.h"
#include "ledger/windows/statements/cash_flow_window.h"
#include "ledger/windows/list_grid.h"
#include "recap_journal_fixture.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/preview_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// The definition table with the columns the service program gives it.
void create_cash_flow_table(store::Database& db) {
    store::TableBuilder t(cash_flow_table_name);
    t.autoInc("Pocitadlo").smallInt("strana").text("oznaceni", 19).smallInt("typ_vypoctu_1").smallInt("typ_vypoctu_2");
    t.text("t1", 70).text("t2", 70);
    for (int k = 1; k <= 9; ++k)
        for (int j = 1; j <= 4; ++j) t.smallInt(QStringLiteral("su%1%2").arg(k).arg(j));
    db.createTable(t);
}

struct Range {
    int k, su_from, su_to;
};

struct Definition {
    int type1 = 0, type2 = 0;
    std::vector<Range> ranges = {};
    const char* t2 = "";
};

// 45 rows; rows not given are of type 0 without ranges, the statutory sum rows carry their types.
void write_definitions(store::Database& db, std::map<int, Definition> given) {
    const int sums[] = {3, 16, 17, 22, 27, 31, 33, 41, 42, 43, 45};
    for (int i = 0; i < 11; ++i) given.try_emplace(sums[i], Definition{51 + i});
    for (int r = 1; r <= 45; ++r) {
        const Definition d = given.count(r) ? given[r] : Definition{};
        QVariantHash v{{"strana", r <= 27 ? 1 : 2},
                       {"oznaceni", QStringLiteral("%1       R%1").arg(r, 2, 10, QLatin1Char('0'))},
                       {"typ_vypoctu_1", d.type1},
                       {"typ_vypoctu_2", d.type2},
                       {"t1", QStringLiteral("řádek %1").arg(r)},
                       {"t2", QString::fromUtf8(d.t2)}};
        for (const Range& range : d.ranges) {
            v.insert(QStringLiteral("su%1").arg(range.k) + "1", range.su_from);
            v.insert(QStringLiteral("su%1").arg(range.k) + "3", range.su_to);
            v.insert(QStringLiteral("su%1").arg(range.k) + "4", 999);
        }
        db.insert(cash_flow_table_name, v);
    }
}

double value_of(const QList<CashFlowFigure>& figures, int row) {
    return figures.at(row - 1).value;
}

} // namespace

TEST(CashFlow, RowsOfAFixtureJournalComputedByHand) {
    test::LedgerJournalFixture f;
    create_cash_flow_table(f.db());
    write_definitions(f.db(), {{1, {1, 0, {{1, 211, 211}}}},
                               {2, {6, 0, {{1, 500, 699}}}},
                               // 022 lies in range 2 and range 8: only character 1 takes it.
                               {4, {6, 8, {{1, 82, 82}, {2, 22, 22}, {8, 22, 22}}, "druhý řádek"}},
                               {18, {6, 9, {{1, 311, 311}, {7, 321, 321}}}},
                               {19, {6, 10, {{1, 331, 331}, {7, 321, 321}}}},
                               {20, {5, 0, {}}},
                               {44, {3, 0, {{1, 211, 211}}}}});
    f.add({{5, 2025, 1, 211, 0, 50.0, 0.0},     // an earlier year opens the year
           {0, 2026, 1, 211, 0, 1000.0, 0.0},
           {1, 2026, 1, 211, 0, 500.0, 0.0},    {1, 2026, 1, 602, 0, 0.0, 500.0},
           {2, 2026, 1, 501, 0, 200.0, 0.0},    {2, 2026, 1, 211, 0, 0.0, 200.0},
           {2, 2026, 1, 551, 0, 100.0, 0.0},    {2, 2026, 1, 82, 0, 0.0, 100.0},
           {1, 2026, 1, 22, 0, 10.0, 0.0},      {1, 2026, 1, 22, 0, 0.0, 40.0},
           {1, 2026, 1, 311, 0, 300.0, 0.0},
           {2, 2026, 1, 321, 0, 20.0, 0.0},     {2, 2026, 1, 321, 0, 0.0, 150.0},
           {1, 2026, 1, 331, 0, 0.0, 60.0},
           {1, 2026, 1, 0, 0, 7.0, 0.0},        // an empty range matches not even 000/000
           {3, 2026, 1, 211, 0, 999.0, 0.0},    {3, 2026, 1, 602, 0, 0.0, 999.0},
           {3, 2026, 1, 321, 0, 1000.0, 0.0},   // after the month: the supplier stays in credit
           {1, 2027, 1, 211, 0, 5000.0, 0.0}}); // a later year counts nowhere

    const QList<CashFlowFigure> fig = compute_cash_flow(f.db(), 2026, 2);
    ASSERT_EQ(fig.size(), 45);
    const std::pair<int, double> expected[] = {
        {1, 1050.0},   // opening cash
        {2, 200.0},    // 500 revenue - 300 costs
        {4, 130.0},    // depreciation 100 + 022's credit turnover less its debit 30
        {18, -300.0},  // the supplier's credit balance gives character 2 nothing under type 9
        {19, 190.0},   // 60 + the supplier's 130 under type 10
        {20, 0.0},
        {44, 1350.0},  // cash at the end of February
        {3, 130.0},    {16, 330.0}, {17, -110.0}, {22, 220.0}, {27, 220.0},
        {42, 220.0},   {43, 1270.0},
        {45, 80.0},    // the actual cash less the cash computed from the changes
    };
    for (const auto& [row, value] : expected) EXPECT_NEAR(value_of(fig, row), value, 1e-9) << "row " << row;

    // With the month's rows inside, the turnover and the balance test change together.
    const QList<CashFlowFigure> march = compute_cash_flow(f.db(), 2026, 3);
    EXPECT_NEAR(value_of(march, 44), 2349.0, 1e-9);
    EXPECT_NEAR(value_of(march, 18), -300.0 - 870.0, 1e-9);  // 321 now has a debit balance
    EXPECT_NEAR(value_of(march, 19), 60.0, 1e-9);

    // The print: a second text line takes the amount, a sum row gets its sum text on a line of its own.
    const report::DataSources sources = cash_flow_sources(fig, 2026, 2, FirmSetup{});
    auto* lines = dynamic_cast<report::MemoryDataset*>(sources.dataset("radky").get());
    ASSERT_TRUE(lines);
    const int text = lines->field_index("text"), amount = lines->field_index("Kcs"), number = lines->field_index("radek");
    QStringList row4, row3;
    for (int i = 0; i < lines->size(); ++i) {
        const QVariantList& l = lines->row(i);
        if (l[text].toString() == "řádek 4" || l[text].toString() == "druhý řádek")
            row4 << l[number].toString() + "|" + l[text].toString() + "|" + l[amount].toString();
        if (l[text].toString() == "řádek 3" || l[text].toString() == "(součet řádků 4 až 15)")
            row3 << l[number].toString() + "|" + l[text].toString() + "|" + l[amount].toString();
    }
    EXPECT_EQ(row4, QStringList({"04:|řádek 4|", "|druhý řádek|130,00"}));
    EXPECT_EQ(row3, QStringList({"03:|řádek 3|", "|(součet řádků 4 až 15)|130,00"}));
    EXPECT_EQ(sources.variable("obdobi_tisku").toString(), "stav k 28.02.2026");
}

TEST(CashFlow, RangesAreSavedBlankStaysBlankAndTypesHaveWords) {
    test::LedgerJournalFixture f;
    create_cash_flow_table(f.db());
    write_definitions(f.db(), {{2, {6, 0, {{1, 500, 699}}}}});
    CashFlowDefinition row = read_cash_flow_definitions(f.db()).at(1);
    EXPECT_EQ(row.range(1), std::make_pair(QString("500000"), QString("699999")));
    EXPECT_EQ(row.range(2), std::make_pair(QString("000000"), QString("000000")));
    row.su[4] = 601;
    row.su[6] = 601;
    row.su[0] = std::nullopt;
    save_cash_flow_ranges(f.db(), row);
    const CashFlowDefinition back = read_cash_flow_definitions(f.db()).at(1);
    EXPECT_FALSE(back.su[0].has_value());
    EXPECT_EQ(back.su[4], 601);
    EXPECT_EQ(back.range(2), std::make_pair(QString("601000"), QString("601000")));
    EXPECT_EQ(back.t1, "řádek 2");  // nothing else of the row changes
    EXPECT_EQ(back.type1, 6);

    EXPECT_EQ(cash_flow_type_words(9), "obrat k DAL, pokud je zůstatek SU na MD");
    EXPECT_EQ(cash_flow_type_words(42), "???");
    EXPECT_EQ(cash_flow_sum_text(61), "(řádek 44 - 43)");
    EXPECT_EQ(cash_flow_sum_text(6), "???");
}

TEST(CashFlowWindow, PreviewsAsOfAMonthAndKeepsTheRangesTyped) {
    test::LedgerJournalFixture f;
    f.firm.makeCurrent();
    create_cash_flow_table(f.db());
    write_definitions(f.db(), {{1, {1, 0, {{1, 211, 211}}}}, {44, {3, 0, {{1, 211, 211}}}}, {2, {6, 0, {}}}});
    f.add({{0, 2026, 1, 211, 0, 1000.0, 0.0}, {1, 2026, 1, 211, 0, 234.5, 0.0}, {1, 2026, 1, 602, 0, 0.0, 234.5}});
    QStringList asked;
    UserDialogs d;
    d.inform = [](const QString&) {};
    d.warn = d.inform;
    d.ask_yes_no = [&](const QString& q, const QString&) {
        asked << q;
        return true;
    };
    install_user_dialogs(d);

    CashFlowWindow w(f.session);
    w.show();
    auto* month = w.findChild<QLineEdit*>("Edit1");
    auto* preview = w.findChild<QPushButton*>("btNahled");
    auto* grid = w.findChild<ListGrid*>("DBGrid1");
    ASSERT_TRUE(month && preview && grid);
    EXPECT_EQ(grid->rowCount(), 45);
    QTest::keyClicks(month, "13");
    EXPECT_FALSE(preview->isEnabled());
    month->clear();
    QTest::keyClicks(month, "1");
    EXPECT_TRUE(preview->isEnabled());

    // Row 2's ranges are typed, and moving to row 3 keeps them.
    grid->goToRow(1);
    EXPECT_EQ(w.findChild<QLabel*>("lbTypVypoctu1")->text(), "obrat účtu vztažený ke straně DAL");
    QTest::keyClicks(w.findChild<QLineEdit*>("su11"), "600");
    QTest::keyClicks(w.findChild<QLineEdit*>("su13"), "6999");  // three digits at most
    QTest::keyClicks(w.findChild<QLineEdit*>("su14"), "999");
    grid->goToRow(2);
    EXPECT_FALSE(w.findChild<QGroupBox*>()->isEnabled());  // a sum row's ranges cannot be edited
    EXPECT_EQ(f.db().scalar("SELECT su13 FROM Cash_Flo WHERE Pocitadlo = 2").toInt(), 699);

    const QString text = test::preview_text_of([&] { preview->click(); });
    EXPECT_TRUE(text.contains("PŘEHLED  O  PENĚŽNÍCH  TOCÍCH")) << text.toStdString();
    EXPECT_TRUE(text.contains("stav k 31.01.2026"));
    EXPECT_TRUE(text.contains("02:|R02|řádek 2|234,50|"));
    EXPECT_TRUE(text.contains("44:|R44|řádek 44|1 234,50|"));
    EXPECT_TRUE(text.contains("<<<  konec tisku  >>>"));

    // Esc with ranges typed and not kept asks first.
    QTest::keyClicks(w.findChild<QLineEdit*>("su21"), "1");
    grid->goToRow(0);
    EXPECT_TRUE(asked.isEmpty());
    QTest::keyClicks(w.findChild<QLineEdit*>("su23"), "5");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(f.db().scalar("SELECT su23 FROM Cash_Flo WHERE Pocitadlo = 1").toInt(), 5);
    install_widget_dialogs();
}
