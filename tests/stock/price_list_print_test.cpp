/*
 * Runs the price list from stock cards in a test database to its printed lines. Cards are selected
 * and sorted into rows, and the rows become either itemised lines with subtotals or a summary of
 * subtotals alone; one request object carries the order, the subtotal levels and the limits
 * through both steps. A separate path sums the card values by account. The helpers flatten printed
 * lines to short strings, so a test compares a whole print, order included, in one expectation.
 * The refusals and header texts are derived from the same kind of request without a database.
 */
#include "shared/core/action_error.h"
#include "stock/core/prints/price_list_print.h"
#include "stock/core/prints/stock_accounts.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

struct Card {
    int store, group;
    const char* nomenclature;
    double quantity, value, price;
};

// The fixture's card() takes no store or group, so both are set afterwards and the card is written
// back; without the update the database would keep the fixture's own values.
void add_cards(test::StockFolder& f, std::initializer_list<Card> cards) {
    for (const Card& c : cards) {
        StockCard s = f.card(QString::fromUtf8(c.nomenclature), c.quantity, c.value, c.price);
        s.store = c.store;
        s.group = c.group;
        update_card(f.db, s);
    }
}

// Takes a plain function pointer, so the lambdas passed here cannot capture. Fields they leave
// alone keep the request's defaults.
PriceListRequest with(void (*set)(PriceListRequest&)) {
    PriceListRequest r;
    set(r);
    return r;
}

// A default LaterMovements takes nothing back, so the rows show the cards as they stand now.
std::vector<PriceListRow> rows_of(test::StockFolder& f, const PriceListRequest& r) {
    return *price_list_rows(f.db, r, LaterMovements());
}

// The subtotal lines of an itemised print as "caption value", the detail lines as their number.
QStringList itemised_footers(const PrintLines& lines) {
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString caption = lines.cell(i, "popis").toString();
        out << (caption.isEmpty() ? lines.cell(i, "nomenklatura").toString()
                                  : caption + ' ' + QString::number(lines.cell(i, "soucet").toDouble()));
    }
    return out;
}

// Each line becomes "quantity value [h1|h2|h3]". An empty place between the bars shows a header
// column that the subtotal leaves blank.
QStringList summary_lines(const PrintLines& lines) {
    QStringList out;
    for (int i = 0; i < lines.size(); ++i)
        out << QStringLiteral("%1 %2 [%3|%4|%5]")
                   .arg(lines.cell(i, "mnozstvi").toDouble())
                   .arg(lines.cell(i, "celkem").toDouble())
                   .arg(lines.cell(i, "h1").toString(), lines.cell(i, "h2").toString(), lines.cell(i, "h3").toString());
    return out;
}

// Group 5 comes again in store 2: the store's break must close the group and the stock number too.
const std::initializer_list<Card> two_stores{
    {1, 5, "X", 1, 10, 10}, {1, 5, "X", 1, 5, 5}, {1, 5, "Y", 1, 7, 7}, {1, 6, "Y", 1, 1, 1}, {2, 5, "Y", 1, 2, 2}};

} // namespace

// The third and fourth cards are both "Y" but lie in groups 5 and 6. The group change must
// therefore close the stock number first (7), then the group (10 + 5 + 7 = 22), although the
// number itself did not change.
TEST(PriceListPrint, ItemisedSubtotalsCloseInnerLevelsAtEveryOuterBreak) {
    test::StockFolder f;
    add_cards(f, two_stores);
    PriceListRequest r;
    r.order.sort = {"1", "2", "3"};
    r.order.sums = {"3", "2", "1"};  // stock number innermost, store outermost
    const PrintLines lines = itemised_price_list_lines(rows_of(f, r), r, StockAccounts());
    EXPECT_EQ(itemised_footers(lines),
              (QStringList{"X", "X", "Součet za nomenklaturu: 15", "Y", "Součet za nomenklaturu: 7",
                           "Součet za materiálovou skupinu: 22", "Y", "Součet za nomenklaturu: 1",
                           "Součet za materiálovou skupinu: 1", "Součet za sklad: 23", "Y", "Součet za nomenklaturu: 2",
                           "Součet za materiálovou skupinu: 2", "Součet za sklad: 2"}));
    // The grand total is a variable of the print, not a line: 23 for store 1 plus 2 for store 2.
    EXPECT_DOUBLE_EQ(lines.variables.value("celkem_kc").toDouble(), 25);

    // Group 5 of store 2 gets its own footer of 2 and does not join the 22 of store 1.
    r.order.sums = {"", "2", ""};  // only the middle level chosen: only its footers print
    EXPECT_EQ(itemised_footers(itemised_price_list_lines(rows_of(f, r), r, StockAccounts())),
              (QStringList{"X", "X", "Y", "Součet za materiálovou skupinu: 22", "Y", "Součet za materiálovou skupinu: 1",
                           "Y", "Součet za materiálovou skupinu: 2"}));
}

// Sums run from the innermost level outwards, header columns from the outermost inwards. Group 5
// of store 1 gives quantity 3 and value 22 under [01|5|], the store closes with 4 and 23 under
// [01||], and the free outermost level prints the whole sum without a header.
TEST(PriceListPrint, SummaryPrintsItsLevelsAndPlacesTheChosenValuesFromTheLeft) {
    test::StockFolder f;
    add_cards(f, two_stores);
    PriceListRequest r;
    r.order.sort = {"1", "2", ""};
    r.order.sums = {"2", "1", ""};  // group innermost, store above it, the outermost level free
    EXPECT_EQ(summary_lines(summary_price_list_lines(rows_of(f, r), r)),
              (QStringList{"3 22 [01|5|]", "1 1 [01|6|]", "4 23 [01||]", "1 2 [02|5|]", "1 2 [02||]", "5 25 [||]"}));

    r.order.sums = {"", "", ""};  // nothing chosen: the two outer levels once, with the whole sums
    const PrintLines none = summary_price_list_lines(rows_of(f, r), r);
    EXPECT_EQ(summary_lines(none), (QStringList{"5 25 [||]", "5 25 [||]"}));
    EXPECT_DOUBLE_EQ(none.variables.value("celkem_mnozstvi").toDouble(), 5);
}

// The cards sit on the edges of the limits: 5.0005 and 5.002 on either side of the thousandth
// allowed over a bound of 5, a remaining value of 0.001, a card with nothing on it, and a negative
// value.
TEST(PriceListPrint, SelectionLimitsAndZeroStates) {
    test::StockFolder f;
    add_cards(f, {{1, 5, "ABC1", 5.0005, 10, 2}, {1, 5, "XAB", 5.002, 10, 2}, {1, 5, "NEW", 0, 0, 0},
                  {1, 5, "REST", 1, 0.001, 1}, {3, 12, "ABC2", 2, -4, 2}});
    const auto listed = [&](const PriceListRequest& r) {
        QStringList out;
        for (const PriceListRow& row : rows_of(f, r)) out << row.nomenclature;
        return out;
    };
    // The zero-state cases also type 0 as the lowest price, because the default limit would drop
    // NEW before its zero state mattered. REST, worth 0.001, is expected in both the non-zero and
    // the zero selection, so the two do not exclude each other.
    const struct {
        const char* name;
        PriceListRequest request;
        QStringList expected;
    } cases[] = {
        {"price below 0.01 left out by default", {}, {"ABC1", "XAB", "REST", "ABC2"}},
        {"typing 0 as the lowest price brings it back", with([](PriceListRequest& r) { r.priceFrom = "0"; }), {"ABC1", "XAB", "NEW", "REST", "ABC2"}},
        {"a thousandth over the bound is still in", with([](PriceListRequest& r) { r.quantityTo = "5"; }), {"ABC1", "REST", "ABC2"}},
        {"prefix with letter case", with([](PriceListRequest& r) { r.nomenclature = "AB"; }), {"ABC1", "ABC2"}},
        {"name part without letter case", with([](PriceListRequest& r) { r.name = "položka x"; }), {"XAB"}},
        {"store and group ranges", with([](PriceListRequest& r) { r.storeFrom = "2", r.groupFrom = "10"; }), {"ABC2"}},
        {"0.001 is non-zero", with([](PriceListRequest& r) { r.priceFrom = "0", r.zero = ZeroStates::NonZeroOnly; }), {"ABC1", "XAB", "REST", "ABC2"}},
        {"0.001 is zero too", with([](PriceListRequest& r) { r.priceFrom = "0", r.zero = ZeroStates::ZeroOnly; }), {"NEW", "REST"}},
        {"a negative total below zero", with([](PriceListRequest& r) { r.totalTo = "-1"; }), {"ABC2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(c.request), c.expected) << c.name;
}

// The flag decides whether a sort key is required: the same empty order is refused with true and
// accepted with false. Two sort fields holding the same key are refused by their positions, here 2
// and 3.
TEST(PriceListPrint, RefusalsReconstructionFieldsAndHeaderTexts) {
    PriceListRequest r;
    r.order.sort = {"", "", ""};
    EXPECT_EQ(price_list_refusal(r, true), "U této volby musíte zadat třídící hledisko.");
    EXPECT_EQ(price_list_refusal(r, false), "");
    r.order.sort = {"2", "4", "4"};
    EXPECT_EQ(price_list_refusal(r, true), "V políčku 2 a 3 je zadaná stejná položka\npro třídění - nepřípustné.");

    // A reconstruction is offered for a month from 1 to 12 or for a date, but not when both are
    // filled in.
    const struct {
        const char *month, *day;
        bool offered;
    } fields[] = {{"", "", false}, {"3", "", true}, {"13", "", false}, {"0", "", false}, {"", "1.2.2026", true}, {"3", "1.2.2026", false}};
    for (const auto& c : fields) EXPECT_EQ(reconstruction_offered(c.month, c.day), c.offered) << c.month << "/" << c.day;

    // The request is reset so that the refused order does not reach the header texts. An empty
    // sort field is skipped without leaving a gap, and a limit typed on one side only is printed
    // with the default for the other: store 0 to 3, quantity -1,5 to 999 999 999 999,99.
    r = {};
    r.order.sort = {"1", "", "4"};
    r.order.sums = {"2", "", ""};
    r.storeTo = "3";
    r.quantityFrom = "-1,5";
    r.zero = ZeroStates::NonZeroOnly;
    r.month = "6";
    const QVariantHash texts = price_list_texts(r, 2026, true);
    EXPECT_EQ(texts.value("trideni"), "TŘÍDĚNO:  sklad  -  název");
    EXPECT_EQ(texts.value("soucty"), "SOUČTY  ZA:  mat.skupina");
    EXPECT_EQ(texts.value("omezeni"), "OMEZENÍ:  sklad 0 až 3,  množství -1,5 až 999 999 999 999,99,  jen nenulové");
    EXPECT_EQ(texts.value("rekonstrukce"), "rekonstrukce ke konci účetního období 6/2026");
    // The month is cleared so that the unreadable day alone has to cause the error.
    r.day = "x";
    r.month.clear();
    EXPECT_THROW(reconstruction_cutoff(r), ActionError);
}

// A group's account comes from its rule with code 0, so the 501 under code 10 of group 1 must not
// show up. "112" is written out as 112/000 and "112/1" as 112/001; group 7 has no rule and falls
// under question marks.
TEST(PriceListPrint, AccountingStateSumsConsecutiveGroupsOfOneAccount) {
    test::StockFolder f;
    for (const auto& [group, code, rule] : std::initializer_list<std::tuple<int, int, const char*>>{
             {1, 0, "112"}, {1, 10, "501"}, {2, 0, "112"}, {3, 0, "112/1"}, {4, 0, "112"}, {5, 0, "132/12"}})
        f.db.insert(posting_rules_table, {{"mat_sk", group}, {"druh_poh", code}, {"predpis", rule}});
    add_cards(f, {{1, 1, "A", 1, 10, 10}, {1, 2, "B", 1, 20, 20}, {1, 3, "C", 1, 30, 30}, {1, 4, "D", 1, 40, 40},
                  {1, 5, "E", 1, 50, 50}, {1, 7, "F", 1, 7, 7}, {2, 5, "G", 1, -50, 1}});
    const std::vector<AccountValue> values =
        *price_list_account_values(f.db, StockAccounts::read(f.db), LaterMovements());
    QStringList out;
    for (const AccountValue& v : values) out << v.account + ' ' + QString::number(v.value);
    // Group 4 shares 112/000 with groups 1 and 2 but not next to them: its own row. Store 2's card
    // of group 5 takes group 5's value to 0, which leaves no row.
    EXPECT_EQ(out, (QStringList{"112/000 30", "112/000 40", "112/001 30", "?\?\?/?\?\? 7"}));
    // 30 + 40 + 30 + 7; the cancelled group 5 adds nothing.
    EXPECT_DOUBLE_EQ(accounting_price_list_lines(values).variables.value("celkem_kc").toDouble(), 107);
}
