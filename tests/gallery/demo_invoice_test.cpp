// The demonstration firm's first issued invoice as a new user writes it: its print names the firm
// as the supplier, and its posting proposal balances and passes the dialog's own checks.
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "invoicing/core/code_lists/invoicing_code_lists.h"
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/invoice_posting_sheet.h"
#include "invoicing/core/issued/invoice_print.h"
#include "invoicing/core/issued/partner_lookup.h"
#include "invoicing/core/posting/posting_checks.h"
#include "invoicing/main_window/invoicing_main_window.h"
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/file_outputs.h"
#include "platform/report/report_document.h"
#include "shared/widgets/program_frame.h"
#include "support/checkout_paths.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

struct DemoInvoice : ::testing::Test {
    test::TempFolder tmp;
    gallery::DemoInstall install{tmp.path(), morvel::test::source_dir() + QStringLiteral("/data")};
    InvoicingSession& session = static_cast<InvoicingMainWindow&>(install.invoicing()).session();
    InvoiceRates rates{session.ledger.vat.basic, session.ledger.vat.reduced1, session.ledger.vat.reduced2};
    IssuedInvoice inv;

    DemoInvoice() {
        apply_czech_formats();
        inv.number = session.issued.next_number;
        inv.customer = QStringLiteral("1");
        inv.address = {QStringLiteral("Statek Horní Lhota s.r.o."), QStringLiteral("Polní 12"), QString(),
                       QStringLiteral("Horní Lhota")};
        inv.taxableDate = inv.issued = DateValue::fromYmd(2026, 1, 15);
        inv.due = DateValue::fromYmd(2026, 1, 29);
        inv.currency = QStringLiteral("Kč");
        // Services at two rates; their total 3 098,21 is rounded up to 3 099.
        const QStringList lines[] = {{"Práce traktoru s obsluhou", "hod", "2,5", "850", "21"},
                                     {"Doprava materiálu", "km", "14", "25", "12"},
                                     {"Balení a manipulace", "ks", "1", "120,50", "12"}};
        for (int i = 0; i < 3; ++i) {
            InvoiceLine& line = inv.lines[i];
            line[ColText] = lines[i][0], line[ColUnit] = lines[i][1], line[ColQuantity] = lines[i][2];
            line[ColPrice] = lines[i][3], line[ColRate] = lines[i][4];
            recompute_line(line, inv.priceMode);
        }
    }
};

} // namespace

TEST_F(DemoInvoice, PrintNamesTheFirmItselfAsTheSupplier) {
    const ledger::FirmSetup firm = ledger::read_firm_setup(session.ledger.database());
    InvoicePrintContext ctx;
    ctx.own = find_partner(session.ledger.database(), -1).value_or(AddressEntry{});
    ctx.rates = rates;
    report::ReportDocument doc(issued_invoice_report(inv, ctx), issued_invoice_sources(inv));
    // The customer of this invoice has no numbers of its own, so the numbers printed are the supplier's.
    const QString text = report::report_text(doc).simplified();
    EXPECT_TRUE(text.contains(firm.adr1)) << text.toStdString();
    EXPECT_FALSE(firm.ico.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("IČO: ") + firm.ico));
    EXPECT_FALSE(firm.dic.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("DIČ: ") + firm.dic));
}

TEST_F(DemoInvoice, PostingProposalBalancesAndPassesItsOwnChecks) {
    load_code_lists(session.ledger);
    const Settlement settlement = settle(inv, recapitulate(inv, rates));
    ASSERT_NEAR(settlement.difference, 0.79, 1e-9);

    PostingSheet sheet;
    // What the user chooses in the dialog: the month and the control-statement section.
    sheet.month = 1;
    fill_invoice_sheet(sheet, inv, rates, session.issued.posting_template, session.issued.document_number,
                       session.ledger.control);
    sheet.section = control_statement_sections().indexOf(QStringLiteral("A.4."));
    const ledger::EntryRules rules = ledger::EntryRules::of(session.ledger);
    normalise_sheet(sheet, rules);
    const SheetTotals totals = sheet_totals(sheet);
    EXPECT_NEAR(totals.debit, 3099.00, 0.001);
    EXPECT_NEAR(totals.credit, 3099.00, 0.001);
    EXPECT_EQ(sheet_errors(sheet, rules), QStringList());
}
