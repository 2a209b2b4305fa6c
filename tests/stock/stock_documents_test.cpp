/*
 * Checks documents put together from single movement rows. A document has no row of its own:
 * period, number and movement type together pick its movements, and the list, the VAT
 * recapitulation and the address correction all work on that selection. The tests therefore place
 * rows beside a document that differ from it in just one part of the key and expect them to stay
 * out.
 */
#include "stock/core/documents/stock_documents.h"
#include "stock/core/stock_session.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

// The net price is per unit, and quantities that leave the stock are negative. The name and value
// have defaults because only the list test depends on them.
struct Line {
    int period, number, code;
    double quantity, net, rate;
    const char* name = "Oves";
    double value = 0;
};

void add(test::StockFolder& f, std::initializer_list<Line> lines) {
    for (const Line& l : lines)
        f.db.insert(movements_table, {{"ucetni_obdobi", l.period}, {"doklad", l.number}, {"pohyb", l.code},
                                      {"datum", QVariant::fromValue(DateValue::fromYmd(2026, l.period, 3))},
                                      {"Nomenklatura", "N1"}, {"Nazev", QString::fromUtf8(l.name)},
                                      {"mnozstvi", l.quantity}, {"celkem_Kc", l.value},
                                      {"prodejni_cena_bez_DPH", l.net}, {"procento_DPH", l.rate},
                                      {"adr1", "Statek Lhota"}});
}

DocumentFilter with(void (*set)(DocumentFilter&)) {
    DocumentFilter f;
    set(f);
    return f;
}

// Puts the whole recapitulation on one line. Doubles are printed with six significant digits, so
// tiny binary differences do not reach the text.
QString recap_text(const VatRecapitulation& r) {
    return QStringLiteral("z0 %1 | %2 %3 %4 | %5 %6 %7 | %8 %9 %10 | %11")
        .arg(r.base0)
        .arg(r.base[0]).arg(r.vat[0]).arg(r.withVat[0])
        .arg(r.base[1]).arg(r.vat[1]).arg(r.withVat[1])
        .arg(r.base[2]).arg(r.vat[2]).arg(r.withVat[2])
        .arg(r.total);
}

} // namespace

// VAT is rounded to hallers: 12 % of 33.33 is 3.9996, so 4. The total is 99.90 + 1 210 + 37.33 = 1
// 347.23, which goes up to 1 348.
TEST(StockDocuments, VatRecapitulationCountsOnlyItsOwnDocumentEachRowOnce) {
    test::StockFolder f;
    f.control.invoiced_codes = {70, 79};
    add(f, {{3, 12, 70, -10, 100, 21},     // 1 000 at 21 %
            {3, 12, 70, -2, 49.95, 0},     // 99,90 at 0 %
            {3, 12, 70, -1, 33.33, 12},    // 33,33 at 12 %
            {4, 12, 70, -50, 100, 21},     // the same number a month later
            {3, 12, 71, -7, 100, 21},      // the same number, another movement type
            {3, 13, 70, -1, 1, 21}});
    // The 0 % row belongs to base0 alone; if it also matched the third rate, its 99.90 would be
    // added twice.
    const StockVatRates rates{21, 12, 0};  // the third rate 0: a 0 % row is still counted once
    EXPECT_EQ(recap_text(vat_recapitulation(f.db, {3, 12, 70}, rates)),
              "z0 99.9 | 1000 210 1210 | 33.33 4 37.33 | 0 0 0 | 1348");
}

// A whole amount stays, 100.01 already becomes 101, and 99.99 becomes 100. The rows are at 0 %, so
// the total depends on the net price alone.
TEST(StockDocuments, TotalGoesUpToTheNextCrownFromOneHaller) {
    test::StockFolder f;
    add(f, {{1, 1, 70, -1, 100, 0}, {1, 2, 70, -1, 100.2, 0}, {1, 3, 70, -1, 100.01, 0}, {1, 4, 70, -1, 99.99, 0}});
    const StockVatRates rates;
    const double expected[] = {100, 101, 101, 100};
    for (int number = 1; number <= 4; ++number)
        EXPECT_DOUBLE_EQ(vat_recapitulation(f.db, {1, number, 70}, rates).total, expected[number - 1]) << number;
}

// The codes cover each kind of movement: 10 a receipt, 60 an issue, 70 a sale, 49 and 99 the two
// sides of a transfer. Documents are ordered by period and then number, both descending.
TEST(StockDocuments, ListFiltersMovementsAndSumsTheAdmittedOnes) {
    test::StockFolder f;
    f.control.invoiced_codes = {70, 79};
    add(f, {{1, 12, 10, 1, 0, 0, "Oves", 100}, {1, 12, 10, 1, 0, 0, "Ječmen", 40}, {2, 120, 60, -1, 0, 0, "Oves", -5},
            {2, 1234, 70, -1, 0, 0, "Oves", -7}, {3, 5, 49, 1, 0, 0, "Oves", 3}, {3, 5, 99, -1, 0, 0, "Oves", -3},
            {1, 312, 10, 1, 0, 0, "Oves", 1}});
    const auto listed = [&](const DocumentFilter& filter) {
        QStringList out;
        for (const DocumentListRow& r : list_stock_documents(f.db, f.control, filter))
            out << QStringLiteral("%1/%2/%3 %4").arg(r.key.period).arg(r.key.number).arg(r.key.code).arg(r.total);
        return out;
    };
    // The prefix 12 finds 12, 120 and 1234 but not 312. With "ječ" document 1/12/10 shows 40
    // instead of 140, as its other movement is filtered out before summing. Several ticked kinds
    // add up, while issues alone leave out both the sale and the transfer.
    const struct {
        const char* name;
        DocumentFilter filter;
        QStringList expected;
    } cases[] = {
        {"everything, newest first", {}, {"3/5/49 3", "3/5/99 -3", "2/1234/70 -7", "2/120/60 -5", "1/312/10 1", "1/12/10 140"}},
        {"number prefix", with([](DocumentFilter& f) { f.number = "12"; }), {"2/1234/70 -7", "2/120/60 -5", "1/12/10 140"}},
        {"item name sums the matching movements only", with([](DocumentFilter& f) { f.itemName = "ječ"; }), {"1/12/10 40"}},
        {"sales", with([](DocumentFilter& f) { f.sales = true; }), {"2/1234/70 -7"}},
        {"receipts and transfers", with([](DocumentFilter& f) { f.receipts = f.transfers = true; }),
         {"3/5/49 3", "3/5/99 -3", "1/312/10 1", "1/12/10 140"}},
        {"issues", with([](DocumentFilter& f) { f.issues = true; }), {"2/120/60 -5"}},
        {"a pasted quote is a text like any other", with([](DocumentFilter& f) { f.partner = "x' OR '1'='1"; }), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(c.filter), c.expected) << c.name;
    // Without a movement type there is nothing to print.
    EXPECT_EQ(document_print_actions(f.control, 0), QStringList());
    EXPECT_EQ(document_print_actions(f.control, 70), (QStringList{"acDodaciList", "acProdejka"}));
}

TEST(StockDocuments, AddressCorrectionChangesTheWholeDocumentAndNothingElse) {
    test::StockFolder f;
    // Two rows form the corrected document; the other two differ from it only in the period or
    // only in the movement type.
    add(f, {{3, 8, 10, 1, 0, 0}, {3, 8, 10, 2, 0, 0}, {4, 8, 10, 1, 0, 0}, {3, 8, 11, 1, 0, 0}});
    // All four address lines are passed together, so the empty third one is part of the new
    // address.
    correct_document_address(f.db, {3, 8, 10}, {"Farma Dub", "Lesní 1", "", "Dub"});
    QStringList addresses;
    store::Query q = f.db.query("SELECT adr1, adr4 FROM Pohyby ORDER BY Pocitadlo");
    while (q.next()) addresses << q.value(0).toString() + '/' + q.value(1).toString();
    EXPECT_EQ(addresses, (QStringList{"Farma Dub/Dub", "Farma Dub/Dub", "Statek Lhota/", "Statek Lhota/"}));
    EXPECT_EQ(document_address(f.db, {3, 8, 10})[0], "Farma Dub");
}
