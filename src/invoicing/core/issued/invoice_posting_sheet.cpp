#include "invoicing/core/issued/invoice_posting_sheet.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

void put_amount(SheetLine& line, double amount) { line[Amount] = cell_text(amount); }

// The rounding difference balances the entry on whichever side the template puts its account:
// rounding up (a positive difference) is credited, or debited with a minus. A saved sheet leaves
// "0" in the side without account, which names no account either.
double rounding_amount(const PostingTemplateRow& accounts, double difference) {
    const bool credit_only = !ledger::je_udaj(accounts[0]) && ledger::je_udaj(accounts[4]);
    // With a difference of 0.40, a template that names only the credit account gets 0.40. One that
    // names the debit account, both or neither gets -0.40.
    return credit_only ? difference : -difference;
}

// Gives each advance that has a number a line of its own, starting at index 5, and returns the
// first index left free. The test against sheet_lines keeps the index inside the sheet.
int fill_advances(PostingSheet& sheet, const IssuedInvoice& inv, const ledger::LedgerControlRecord& control) {
    int next = 5;
    for (const AdvanceRow& row : inv.advances) {
        if (is_blank(row[AdvNumber]) || next >= sheet_lines) continue;
        SheetLine& line = sheet.lines[next++];
        put_amount(line, str_to_float_or_zero(row[AdvTotal]));
        line[CreditSu] = QString::number(control.customers_account);
        line[LineText] = QStringLiteral("záloha");
        line[InvoiceNumber] = row[AdvNumber];
    }
    return next;
}

// Expects `next` from fill_advances and writes nothing when the advances have used up the sheet.
// Summed revenue takes one line with the whole base; otherwise the items get a line each as far as
// the sheet reaches.
void fill_revenue(PostingSheet& sheet, const IssuedInvoice& inv, const Recapitulation& recap, int next) {
    if (next >= sheet_lines) return;
    if (inv.revenue == RevenuePosting::Summed) {
        put_amount(sheet.lines[next], recap.table[RowBase][SlotSum]);
        return;
    }
    const bool gross = inv.priceMode == PriceMode::WithVat;
    // The column decides both which items count as filled and where their amount comes from. In
    // prices with VAT it is ColOther, taken as it stands; otherwise it is the amount less the
    // line's discount.
    const int column = gross ? ColOther : ColAmount;
    auto revenue_of = [&](const InvoiceLine& l) { return gross ? cell_value(l[ColOther]) : amount_less_discount(l); };
    int item = 0;
    // Both bounds stop one short, so a sheet line is still free for the rest below. `next`
    // therefore stays a valid index after the loop.
    for (; item < invoice_lines - 1 && next < sheet_lines - 1; ++item) {
        const InvoiceLine& l = inv.lines[item];
        if (is_blank(l[column])) continue;
        if (gross) sheet.lines[next++][Amount] = l[ColOther];
        else put_amount(sheet.lines[next++], amount_less_discount(l));
    }
    // Adds up the items the loop did not reach: just the last one when the sheet had room, more
    // when it ran out of lines. A sum within 0.001 of zero leaves its line untouched.
    AmountSum rest;
    for (; item < invoice_lines; ++item)
        if (is_not_blank(inv.lines[item][column])) rest.add(revenue_of(inv.lines[item]));
    if (std::fabs(rest.value()) > 0.001) put_amount(sheet.lines[next], rest.value());
}

// Panel row k shows rate slot k + 1, since slot 0 is the class without tax. Code and tax appear
// together only when there is tax, while the base is judged by itself, so a row may show a base
// alone. Empty values are written too, which clears what the row held before.
void fill_vat_panel(PostingSheet& sheet, const Recapitulation& recap) {
    static const char* codes[] = {"1", "2", "35"};
    for (int k = 0; k < 3; ++k) {
        const double tax = recap.table[RowVat][k + 1];
        const double base = recap.table[RowBase][k + 1];
        VatPanelRow& row = sheet.vat[k];
        const bool has_tax = std::fabs(tax) > 0.001;
        row.code = has_tax ? QString::fromLatin1(codes[k]) : QString();
        row.tax = has_tax ? cell_text(tax) : QString();
        row.base = std::fabs(base) > 0.001 ? cell_text(base) : QString();
    }
}

} // namespace

void fill_invoice_sheet(PostingSheet& sheet, const IssuedInvoice& inv, const InvoiceRates& rates,
                        const PostingTemplate& accounts, const QString& document,
                        const ledger::LedgerControlRecord& control) {
    const Recapitulation recap = recapitulate(inv, rates);
    const Settlement settlement = settle(inv, recap);
    SheetLine& receivable = sheet.lines[0];
    // The receivable is entered before the advances are taken off: with 800 to pay and 200 in
    // advances the line gets 1000, and the 200 stands in a line from fill_advances.
    put_amount(receivable, sum_amounts({settlement.toPay, settlement.advances}));
    receivable[LineText] = inv.address[0];
    for (int k = 1; k <= 3; ++k) put_amount(sheet.lines[k], recap.table[RowVat][k]);
    for (int n = 0; n < 4; ++n) sheet.lines[n][InvoiceNumber] = inv.number;
    put_amount(sheet.lines[4], rounding_amount(accounts[4], settlement.difference));
    sheet.lines[4][LineText] = QStringLiteral("zaokr.rozdíl - fa ") + inv.number;
    const int next = fill_advances(sheet, inv, control);
    for (int line = 0; line < 6; ++line)
        for (int entry = 0; entry < 8; ++entry) sheet.lines[line][DebitSu + entry] = accounts[line][entry];
    sheet.document = document;
    fill_revenue(sheet, inv, recap, next);
    sheet.vatDocument = control.reserved_226 == 1 ? document : inv.number;
    fill_vat_panel(sheet, recap);
    sheet.taxableSupply = sheet.received = inv.taxableDate;
    // The sheet comes in as the dialog last left it, so these choices are reset to keep those of
    // an earlier document out of this one.
    sheet.section = sheet.subject = sheet.regime = 0;
    sheet.ratioUsed = sheet.section44 = false;
}

InvoiceParty invoice_party(const IssuedInvoice& inv) {
    InvoiceParty party;
    party.dic = inv.dic;
    party.customer = str_to_int_or_zero(inv.customer);
    party.address = inv.address;
    party.taxableSupply = inv.taxableDate;
    party.issued = inv.issued;
    party.due = inv.due;
    return party;
}

} // namespace morvel::invoicing
