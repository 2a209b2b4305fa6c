/*
 * Lays out ledger reports on small books and checks the ink of single fields in the finished
 * document. A field name repeats on many printed lines, so a field is picked by its name and
 * printed text together, which requires the test amounts to differ where the colours do. Each
 * document is run to its end before its fields are looked up.
 */
#include "books_fixture.h"
#include "costs_fixture.h"
#include "saldo_fixture.h"
#include "support/print_ink.h"

#include "ledger/core/books/book_period.h"
#include "ledger/core/books/book_report_frame.h"
#include "ledger/core/books/general_ledger_report.h"
#include "ledger/core/costs/calculation_summaries.h"
#include "ledger/core/costs/cost_names.h"
#include "ledger/core/costs/formula_print.h"
#include "ledger/core/costs/summary_print.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/saldo/debts_list_print.h"
#include "ledger/core/saldo/open_item_reader.h"
#include "ledger/core/saldo/open_item_table.h"
#include "ledger/core/saldo/partner_addresses.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// The text is given as printed, with decimal comma and sign, so "700,00" and "-700,00" are two
// different fields.
struct Ink {
    const char* field;
    const char* text;
    const char* colour;
};

void expect_inks(const report::ReportDocument& doc, std::initializer_list<Ink> inks) {
    for (const Ink& i : inks) {
        // Names the field and text in a failure, which otherwise would show only two colours.
        SCOPED_TRACE(std::string(i.field) + " " + i.text);
        EXPECT_EQ(test::ink_of_field(doc, QString::fromLatin1(i.field), QString::fromUtf8(i.text)),
                  QLatin1String(i.colour));
    }
}

} // namespace

// The recapitulation's result: a loss red, a profit black; costs and revenues stay black.
TEST(PrintColours, GeneralLedgerResultRedWhenALoss) {
    test::BooksFixture f;
    // February to March: the opening -700,00 plus the period's 50,10 gives the closing -649,90, so
    // one line holds both losses and a profit.
    const BookPeriod period = BookPeriod::of(2026, 2, 3);
    // The narrow and the wide form are separate layouts, and each has to carry the colour rule.
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        report::ReportDocument doc(general_ledger_report(wide),
                                   book_sources(general_ledger_dataset(f.db(), f.control, period),
                                                general_ledger_heading(read_firm_setup(f.db()), period)));
        doc.run_to_end();
        // Opening result -700,00 and closing -649,90 are losses; the period's 50,10 a profit.
        expect_inks(doc, {{"s1", "700,00", "black"}, {"s1", "-700,00", "red"}, {"s2", "50,10", "black"},
                          {"s3", "-649,90", "red"}});
    }
}

// The summary by outputs: each block in its colour, a loss red and a profit black whatever the block.
TEST(PrintColours, CostSummaryBlocksAndResults) {
    test::CostsFixture f;
    // The constants all_outputs and all_centres mark rows of the summary blocks, so these four
    // rows make three blocks, each with a result of its own.
    const QList<SummaryRow> rows{{1, 2, 501, 0, 300, 0},   {1, 2, 602, 0, 0, 500},    // profit 200
                                 {all_outputs, 2, 501, 0, 800, 0},                    // loss 800
                                 {all_outputs, all_centres, 602, 0, 0, 900}};         // profit 900
    report::ReportDocument doc(account_summary_report(),
                               account_summary_sources(rows, false, CostNames(f.db()), read_firm_setup(f.db()),
                                                       CalculationHeading{2026}));
    doc.run_to_end();
    // Amounts take the colour of their block, 300,00 black, 800,00 blue and 900,00 green, but the
    // profit of 900,00 in the green block still has to be black.
    expect_inks(doc, {{"md", "300,00", "black"},
                      {"hlava2", "SUMÁŘ ZA VŠECHNA STŘEDISKA", "green"},
                      {"md", "800,00", "blue"},
                      {"dal", "900,00", "green"},
                      {"vysledek", "ZISK 200,00 Kč", "black"},
                      {"vysledek", "ZTRÁTA 800,00 Kč", "red"},
                      {"vysledek", "ZISK 900,00 Kč", "black"}});
}

TEST(PrintColours, FormulaCalculationBlocks) {
    test::CostsFixture f;
    // Three different amounts, so that each block can be found by its text alone. The last two
    // both run over all centres and differ in 1001 against 5, which is what separates green from
    // blue.
    const QList<FormulaResult> results{{1, 5, 2, QStringLiteral("A       "), 111, 0},
                                       {1, 1001, all_centres, QStringLiteral("A       "), 222, 0},
                                       {1, 5, all_centres, QStringLiteral("A       "), 333, 0}};
    report::ReportDocument doc(formula_calculation_report(),
                               formula_calculation_sources(results, {}, 2, CostNames(f.db()), read_firm_setup(f.db()),
                                                           CalculationHeading{2026}));
    doc.run_to_end();
    expect_inks(doc, {{"kcs", "111,00", "black"}, {"kcs", "222,00", "green"}, {"kcs", "333,00", "blue"}});
}

// A partner's only invoice shows its remainder red: it is all the partner owes.
TEST(PrintColours, DebtsListOnlyInvoiceRed) {
    test::SaldoFixture f;
    SaldoChoice c;
    c.output = SaldoOutput::DebtsList;
    c.year = 2026;
    c.day = DateValue::fromYmd(2026, 12, 31);
    // The list is made in steps that depend on each other: the open item table is built for the
    // chosen day, read back by its name in the order of By_Tr14, and only then turned into print
    // lines.
    auto table = build_open_item_table(f.db(), f.control, c);
    const SaldoPrintLines lines =
        debts_list_lines(read_open_items(f.db(), table->name(), "By_Tr14"), PartnerAddresses(f.db()), c.day, true);
    BookHeading heading;
    heading.year = 2026;
    report::ReportDocument doc(debts_list_report(), saldo_print_sources(lines, heading));
    doc.run_to_end();
    // Partner 7 has invoice 201 alone; partner 5 has several, its 102 is one of them.
    expect_inks(doc, {{"zbyva", "600,00", "red"}, {"zbyva", "700,00", "black"}});
}
