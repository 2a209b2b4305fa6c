#include "service/core/statements/cash_flow_definition.h"

#include <gtest/gtest.h>

using namespace morvel::service;

namespace {

QString mark_of(const CashFlowLine& l) {
    return l.oznaceni.mid(9).trimmed();
}

bool no_ranges(const CashFlowLine& l) {
    return std::ranges::all_of(l.ranges, [](const CashFlowRange& r) { return r.empty(); });
}

CashFlowRange span(int from, int to) {
    return {from, std::nullopt, to, 999};
}

} // namespace

TEST(CashFlowDefinition, FortyFiveLinesOnTwoPages) {
    const auto lines = cash_flow_lines();
    ASSERT_EQ(lines.size(), 45u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].strana, i < 27 ? 1 : 2) << i + 1;
        EXPECT_EQ(lines[i].oznaceni.size(), 19);
        EXPECT_EQ(lines[i].oznaceni.left(2).toInt(), int(i + 1));
        EXPECT_EQ(lines[i].oznaceni.mid(2, 7), QString(7, u' '));
        EXPECT_LE(lines[i].t1.size(), 70);
    }
    EXPECT_EQ(lines[0].oznaceni, "01       P.        ");
    EXPECT_EQ(mark_of(lines[44]), "ROZDÍL");
}

TEST(CashFlowDefinition, LineFourRanges) {
    const CashFlowLine l = cash_flow_lines()[3];
    EXPECT_EQ(mark_of(l), "A.1.1.");
    EXPECT_EQ(l.typ_vypoctu_1, 6);
    EXPECT_EQ(l.typ_vypoctu_2, 8);
    EXPECT_EQ(l.t2, "umořování opravné položky k nabytému majetku");
    const std::array<CashFlowRange, 9> expected{
        span(70, 89), span(99, 99), span(541, 541), span(561, 561), {}, {}, span(1, 39), span(60, 69), {}};
    EXPECT_EQ(l.ranges, expected);
    const QVariantList v = l.values();
    ASSERT_EQ(v.size() + 1, cash_flow_layout().fields.size());
    EXPECT_EQ(v[6], 70);                // su11
    EXPECT_TRUE(v[7].isNull());         // su12
    EXPECT_EQ(v[8], 89);                // su13
    EXPECT_EQ(v[9], 999);               // su14
    EXPECT_TRUE(v[6 + 4 * 4].isNull()); // su51
}

TEST(CashFlowDefinition, SumLinesAndLineThirtyHaveNoRanges) {
    const auto lines = cash_flow_lines();
    int sums = 0;
    for (const CashFlowLine& l : lines) {
        if (l.typ_vypoctu_1 >= 51 && l.typ_vypoctu_1 <= 61) {
            ++sums;
            EXPECT_TRUE(no_ranges(l)) << mark_of(l).toStdString();
            EXPECT_FALSE(cash_flow_type_text(l.typ_vypoctu_1).isEmpty());
        } else if (&l != &lines[29]) {
            EXPECT_FALSE(no_ranges(l)) << mark_of(l).toStdString();
        }
    }
    EXPECT_EQ(sums, 11);
    EXPECT_TRUE(no_ranges(lines[29]));
    EXPECT_EQ(mark_of(lines[29]), "B.3.");
}

TEST(CashFlowDefinition, OtherLinesFromTheTable) {
    const auto lines = cash_flow_lines();
    const CashFlowLine& l18 = lines[17];
    EXPECT_EQ(l18.typ_vypoctu_2, 9);
    EXPECT_EQ(l18.ranges[3], span(370, 378));
    EXPECT_EQ(l18.ranges[6], span(336, 349));
    EXPECT_TRUE(l18.ranges[7].empty());
    const CashFlowLine& l28 = lines[27];
    EXPECT_EQ(mark_of(l28), "B.1.");
    EXPECT_EQ(l28.ranges[0], span(40, 59));
    EXPECT_TRUE(l28.ranges[1].empty());
    EXPECT_EQ(l28.ranges[6], span(1, 39));
    EXPECT_EQ(l28.ranges[7], span(60, 69));
    // Lines 43 and 44 share the mark and first text and differ in the second.
    EXPECT_EQ(lines[42].oznaceni.mid(2), lines[43].oznaceni.mid(2));
    EXPECT_EQ(lines[42].t1, lines[43].t1);
    EXPECT_EQ(lines[42].t2, "na konci období (ze změn)");
    EXPECT_EQ(lines[43].t2, "na konci období - skutečný stav");
    EXPECT_EQ(lines[43].typ_vypoctu_1, 3);
    EXPECT_EQ(lines[43].ranges[1], span(260, 269));
    EXPECT_TRUE(lines[1].values()[5].isNull()); // one-line text: t2 empty
}

TEST(CashFlowDefinition, RangeWithOnlyOneEndKeepsTheOtherEmpty) {
    const CashFlowLine l = zapis_vetu(7, 1, "X.", 6, 0, "t", "", {{{0, 150}, {120, 0}}}, {});
    EXPECT_EQ(l.ranges[0], (CashFlowRange{std::nullopt, std::nullopt, 150, 999}));
    EXPECT_EQ(l.ranges[1], (CashFlowRange{120, std::nullopt, std::nullopt, 999}));
    EXPECT_TRUE(l.ranges[2].empty());
    EXPECT_EQ(l.oznaceni, "07       X.        ");
}

TEST(CashFlowDefinition, LayoutAndTypeTexts) {
    const TableLayout t = cash_flow_layout();
    EXPECT_EQ(t.fileName, "Cash_Flo.db");
    ASSERT_EQ(t.fields.size(), 7 + 36);
    EXPECT_EQ(t.fields[2], (FieldLayout{"oznaceni", FieldKind::Text, 19}));
    EXPECT_EQ(t.fields[7].name, "su11");
    EXPECT_EQ(t.fields.last().name, "su94");
    EXPECT_EQ(cash_flow_type_text(10), "obrat k DAL, pokud je zůstatek SU na DAL");
    EXPECT_EQ(cash_flow_type_text(61), "řádek 44 - 43");
    EXPECT_TRUE(cash_flow_type_text(11).isEmpty());
}
