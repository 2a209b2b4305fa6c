/*
 * Checks the printed journal at two levels. The first test reads the dataset Uctovnano that
 * journal_print_sources builds from the user's entries, to see which rows are chosen, in what
 * order, and how the filter is described. The second lays those sources out with the shipped
 * template and reads the figures back from the printed bands, so the template's carried totals are
 * tested along with the query.
 */
#include "books_fixture.h"

#include "ledger/core/outputs/journal_print.h"
#include "platform/report/report_document.h"
#include "platform/report/report_template.h"
#include "shared/core/action_error.h"
#include "support/checkout_paths.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct JournalPrint : ::testing::Test, test::BooksFixture {
    report::DataSources sources(const JournalPrintEntries& e) {
        return journal_print_sources(db(), 2026, QStringLiteral("FIRMA26"), e);
    }
    QList<int> documents(const JournalPrintEntries& e) {
        auto data = sources(e).dataset(QStringLiteral("Uctovnano"));
        const int doklad = data->field_index(QStringLiteral("Doklad"));
        QList<int> out;
        // first() returns false on an empty dataset, so a filter that matches nothing gives an
        // empty list.
        for (bool more = data->first(); more; more = data->next()) out << data->value(doklad).toInt();
        return out;
    }
    // Months are passed as typed text, because an empty field and "0" mean different things.
    static JournalPrintEntries months(const char* from, const char* to) {
        JournalPrintEntries e;
        e.month_from = QString::fromLatin1(from);
        e.month_to = QString::fromLatin1(to);
        return e;
    }
    // Turns a printed amount back into a number: "1 234,50" becomes 1234.50. Blank text gives 0.
    static double number(QString text) { return text.remove(QChar(' ')).replace(',', '.').toDouble(); }
};

} // namespace

TEST_F(JournalPrint, ChoosesMonthsBatchesAndDocumentsInTheChosenOrder) {
    EXPECT_EQ(documents(months("3", "3")), (QList<int>{31, 31, 30, 30}));  // batch, then entry
    JournalPrintEntries e = months("2", "3");
    e.order = JournalOrder::Document;
    EXPECT_EQ(documents(e), (QList<int>{20, 20, 21, 21, 21, 22, 30, 30, 31, 31}));
    e.batch_from = e.batch_to = QStringLiteral("2");
    EXPECT_EQ(documents(e), (QList<int>{21, 21, 21, 30, 30}));
    e.document_from = QStringLiteral("25");
    e.batch_to.clear();
    // Batch 2 and up with no upper limit, and document 25 and up: document 31 passes the second
    // condition but sits in a lower batch, so 30 alone remains.
    EXPECT_EQ(documents(e), (QList<int>{30, 30}));
    EXPECT_EQ(journal_filter_text(e, 2026), QStringLiteral("Měsíc 2-3  dávka>=2   doklad>=25"));
    // "0": the rows of earlier years only, not the opening balances of this year.
    EXPECT_EQ(documents(months("0", "7")), (QList<int>{2, 2}));
    EXPECT_EQ(journal_filter_text(months("0", ""), 2026), QStringLiteral("Stav k 1.1.2026"));
    // A reversed range is not swapped and matches nothing, while a missing first month is an
    // error.
    EXPECT_TRUE(documents(months("5", "3")).isEmpty());
    EXPECT_THROW(sources(months("", "3")), ActionError);
}

TEST_F(JournalPrint, PagesCarryTheirTotalsForward) {
    db().transaction([&] {
        // Integer division spreads the rows over batches 1 to 4: i = 59 is still in batch 1, i =
        // 60 opens batch 2 and i = 229 falls in batch 4. Odd rows carry a debit, even ones a
        // credit.
        for (int i = 0; i < 230; ++i)
            add({2, 2026, 1 + i / 60, 501, 0, i % 2 ? QVariant(10.25 * i) : QVariant(), i % 2 ? QVariant() : QVariant(3.5 * i),
                 {{QStringLiteral("Doklad"), 100 + i}}});
    });
    report::Report form =
        report::load_template(report::template_file(morvel::test::shipped_data(QStringLiteral("sablony")), journal_print_template));
    JournalPrintEntries e = months("2", "2");
    report::ReportDocument doc(form, sources(e));
    doc.run_to_end();
    // At least three pages are needed for a middle page that both receives and hands on a total.
    ASSERT_GE(doc.page_count(), 3);
    // Per page: brought forward, the page's sums and carried forward, debit and credit.
    std::vector<std::array<double, 2>> brought(size_t(doc.page_count())), page(brought.size()), carried(brought.size());
    std::array<double, 2> grand{};
    int subtotals = 0;
    // Items are read by their position within a band, so reordering items in the template means
    // changing these indexes. A page with no Prevod band keeps 0 as its brought forward amount.
    for (const auto& inst : doc.instances()) {
        const QString band = doc.report().bands[size_t(inst.band)].name;
        const auto p = size_t(inst.page);
        if (band == QLatin1String("Prevod")) brought[p] = {number(doc.item_text(inst, 1)), number(doc.item_text(inst, 2))};
        if (band == QLatin1String("Paticka")) {
            page[p] = {number(doc.item_text(inst, 2)), number(doc.item_text(inst, 3))};
            carried[p] = {number(doc.item_text(inst, 5)), number(doc.item_text(inst, 6))};
        }
        if (band == QLatin1String("Celkem")) grand = {number(doc.item_text(inst, 2)), number(doc.item_text(inst, 3))};
        if (band == QLatin1String("Mezisoucet")) ++subtotals;
    }
    std::array<double, 2> running{};
    // Each page must open with the sum of the pages before it and close with that sum plus its
    // own.
    for (size_t p = 0; p < page.size(); ++p)
        for (int side = 0; side < 2; ++side) {
            EXPECT_NEAR(brought[p][size_t(side)], running[size_t(side)], 0.001) << p;
            running[size_t(side)] += page[p][size_t(side)];
            EXPECT_NEAR(carried[p][size_t(side)], running[size_t(side)], 0.001) << p;
        }
    // Month 2's debits: 300.10 + 63 + 300 + 5 and the odd rows; credits: 300.10 + 363 and the even rows.
    double md = 668.10, dal = 663.10;
    // The odd numbers up to 229 add up to 13225, so debit is 668.10 + 10.25 * 13225 = 136224.35;
    // the even ones add up to 13110, so credit is 663.10 + 3.5 * 13110 = 46548.10.
    for (int i = 0; i < 230; ++i) (i % 2 ? md : dal) += (i % 2 ? 10.25 : 3.5) * i;
    EXPECT_NEAR(grand[0], md, 0.001);
    EXPECT_NEAR(grand[1], dal, 0.001);
    // The page sums together must reach the same total, so no row was lost or printed twice at a
    // page break.
    EXPECT_NEAR(running[0], md, 0.001);
    EXPECT_NEAR(running[1], dal, 0.001);
    EXPECT_EQ(subtotals, 4);  // batches 1-4

    // The same loaded form is used again, so it is the entry, not another template, that removes
    // the subtotal band.
    e.subtotals = false;
    report::ReportDocument plain(form, sources(e));
    plain.run_to_end();
    for (const auto& inst : plain.instances())
        EXPECT_NE(plain.report().bands[size_t(inst.band)].name, QLatin1String("Mezisoucet"));
}
