#include "stock/core/prints/movements_print.h"
#include "stock/core/prints/stock_accounts.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

struct Moves : test::StockFolder {
    Moves() {
        const struct {
            int month, code, group, partner;
            const char* name;
            double deliveryNote, value;
        } moves[] = {{1, 10, 5, 100000, "Oves setý", 123.0004, 100}, {2, 60, 5, 7, "Oves lisovaný", 0, -30},
                     {3, 60, 6, 7, "Pšenice", 124, -5},             {3, 10, 6, 0, "Oves", 0, 8}};
        for (const auto& m : moves)
            db.insert(movements_table, {{"ucetni_obdobi", m.month}, {"pohyb", m.code}, {"mat_sk", m.group}, {"sklad", 1},
                                        {"datum", QVariant::fromValue(DateValue::fromYmd(2026, m.month, 15))},
                                        {"Nomenklatura", QString::fromUtf8(m.name).left(4)}, {"Nazev", QString::fromUtf8(m.name)},
                                        {"odberatel", m.partner}, {"dod_list", m.deliveryNote}, {"celkem_Kc", m.value},
                                        {"mnozstvi", m.value / 10}, {"doklad", m.month * 10}});
    }
    QStringList listed(const MovementsRequest& r, std::optional<int> issues = {}) {
        QStringList out;
        const std::vector<PrintedMovement> rows = *printed_movements(db, r, issues);
        for (const PrintedMovement& m : rows) out << m.name;
        return out;
    }
};

MovementsRequest with(void (*set)(MovementsRequest&)) {
    MovementsRequest r;
    set(r);
    return r;
}

} // namespace

TEST(MovementsPrint, SelectionRowsAndTheirDefaults) {
    Moves f;
    const struct {
        const char* name;
        MovementsRequest request;
        QStringList expected;
    } cases[] = {
        {"partner 100000 is outside the default range", {}, {"Oves lisovaný", "Pšenice", "Oves"}},
        {"the partner range widened", with([](MovementsRequest& r) { r.to[PartnerRow - 1] = "999999"; }),
         {"Oves setý", "Oves lisovaný", "Pšenice", "Oves"}},
        {"0103 is the date number 301: a lower bound admits all",
         with([](MovementsRequest& r) { r.from[DateRow - 1] = "0103", r.to[PartnerRow - 1] = "999999"; }),
         {"Oves setý", "Oves lisovaný", "Pšenice", "Oves"}},
        {"as an upper bound it admits none", with([](MovementsRequest& r) { r.to[DateRow - 1] = "0103"; }), {}},
        {"a full date", with([](MovementsRequest& r) { r.from[DateRow - 1] = "01032026"; }), {"Pšenice", "Oves"}},
        {"delivery note within a thousandth",
         with([](MovementsRequest& r) { r.from[DeliveryNoteRow - 1] = r.to[DeliveryNoteRow - 1] = "123", r.to[PartnerRow - 1] = "999999"; }),
         {"Oves setý"}},
        {"name part and months", with([](MovementsRequest& r) { r.from[NameRow - 1] = "oves", r.from[MonthRow - 1] = "2"; }),
         {"Oves lisovaný", "Oves"}},
        {"sorted by group, then entry", with([](MovementsRequest& r) { r.order.sort = {"5", "", ""}; }),
         {"Oves lisovaný", "Pšenice", "Oves"}},
    };
    for (const auto& c : cases) EXPECT_EQ(f.listed(c.request), c.expected) << c.name;
    EXPECT_EQ(f.listed({}, 50), (QStringList{"Oves lisovaný", "Pšenice"}));
}

TEST(MovementsPrint, TypedNamePartMakesOneGroupAndTheBulkNoteTurnsTheSigns) {
    Moves f;
    MovementsRequest r;
    r.from[NameRow - 1] = "oves";
    r.typedNamePart = true;
    r.order.sums = {"7", "", "16"};
    const std::vector<PrintedMovement> rows = *printed_movements(f.db, r);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].subtotal[0], "oves");
    EXPECT_EQ(rows[1].subtotal[0], "oves");

    const PrintLines note = bulk_issue_lines(*printed_movements(f.db, r, 50), r);
    ASSERT_EQ(note.size(), 3);  // the one issue, its name group and its partner's document
    EXPECT_EQ(note.cell(0, "hlava").toString(), "odběratele (dodavatele):  7");
    EXPECT_DOUBLE_EQ(note.cell(0, "celkem").toDouble(), 30);
    EXPECT_EQ(note.cell(2, "popis").toString(), "Součet za odběratele (dodavatele):");
    EXPECT_DOUBLE_EQ(note.cell(2, "soucet").toDouble(), 30);
}

TEST(MovementsPrint, AccountingViewSplitsReceiptsAndIssuesPerAccount) {
    Moves f;
    f.db.insert(posting_rules_table, {{"mat_sk", 5}, {"druh_poh", 0}, {"predpis", "112"}});
    const std::vector<AccountMovement> values = *movement_account_values(f.db, StockAccounts::read(f.db), 50, 1, 3);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].account, "112/000");
    EXPECT_DOUBLE_EQ(values[0].receipts, 100);
    EXPECT_DOUBLE_EQ(values[0].issues, -30);
    EXPECT_DOUBLE_EQ(values[1].receipts, 8);  // group 6 has no rule
    EXPECT_EQ(movement_period_caption(3, 3, 2026), "za účetní období 03/2026");
    EXPECT_EQ(movement_period_caption(2, 5, 2026), "za účetní období 02 až 05 / 2026");
}
