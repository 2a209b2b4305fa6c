#pragma once
#include "demo/ledger/demo_code_lists.h"
#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/invoice_checks.h"
#include "invoicing/core/issued/invoice_issuing.h"
#include "invoicing/core/issued/invoice_posting_sheet.h"
#include "invoicing/core/issued/partner_lookup.h"
#include "invoicing/core/posting/document_number_use.h"
#include "invoicing/core/posting/posting_checks.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/vat_panel_rules.h"

#include <QDate>

namespace morvel::test {

// The farm's own products sold through the year: the month's raw milk to the dairy, and after the
// harvest the rapeseed and the grain to the grain store. Milk is taxed at the reduced rate, 12 %
// (VAT act § 47, annex 3); grain and oilseed sold to a payer are under the reverse charge (§ 92a
// with the government decree 361/2014 Sb., subject 12), the invoice saying "Daň odvede zákazník"
// (§ 29(2)).
struct DemoFarmSale {
    int month;
    int customer;
    const char* text;
    const char* unit;
    double quantity;
    double price;  // without VAT
    int revenue_analytic;
    int output;
    int centre;
    bool reverse_charge = false;
};

constexpr int dairy = 80;
constexpr int grain_store = 90;
constexpr int farm_sale_due_days = 21;

inline const QList<DemoFarmSale>& demo_farm_sales() {
    static const QList<DemoFarmSale> sales = [] {
        // A herd of 70 cows milked at about 8 800 l a cow and year, less in the winter months.
        static const double litres[] = {50200, 46100, 51800, 52600, 54300, 52900,
                                        51400, 50600, 49300, 50100, 48700, 50400};
        QList<DemoFarmSale> list;
        for (int month = 1; month <= 12; ++month)
            list << DemoFarmSale{month, dairy, "Mléko syrové kravské", "l", litres[month - 1], 10.20, 300,
                                    demo::demo_milk_output, demo::demo_cattle_centre};
        list << DemoFarmSale{7, grain_store, "Řepka olejná", "t", 70, 10500, 400, 200, 1, true};
        list << DemoFarmSale{8, grain_store, "Pšenice ozimá potravinářská", "t", 300, 5050, 400, 101, 1, true};
        list << DemoFarmSale{8, grain_store, "Ječmen jarní sladovnický", "t", 120, 4650, 400, 102, 1, true};
        return list;
    }();
    return sales;
}

// The invoice as the accountant types it on the month's last day: the customer from the address
// book, the firm's bank from the invoicing settings, the product at its rate.
inline invoicing::IssuedInvoice demo_farm_invoice(invoicing::InvoicingSession& billing, const DemoFarmSale& sale, int year) {
    const QDate last = QDate(year, sale.month, 1).addMonths(1).addDays(-1);
    const invoicing::IssuedInvoiceRecord& r = billing.issued;
    invoicing::IssuedInvoice inv;
    inv.customer = QString::number(sale.customer);
    invoicing::look_up_customer(billing.ledger.database(), inv);
    inv.taxableDate = inv.issued = DateValue::fromDate(last);
    inv.due = DateValue::fromDate(last.addDays(farm_sale_due_days));
    inv.dueDays = QString::number(farm_sale_due_days);
    inv.paymentMethod = r.payment_method;
    inv.bankName = r.bank_name;
    inv.account = r.account_number;
    inv.bankCode = r.bank_code;
    inv.constantSymbol = r.constant_symbol;
    inv.currency = r.currency;
    inv.constantTexts = r.constant_texts;
    invoicing::InvoiceLine& line = inv.lines[0];
    line[invoicing::ColText] = QString::fromUtf8(sale.text);
    line[invoicing::ColUnit] = QString::fromUtf8(sale.unit);
    line[invoicing::ColQuantity] = invoicing::cell_text(sale.quantity);
    line[invoicing::ColPrice] = invoicing::cell_text(sale.price);
    line[invoicing::ColRate] = sale.reverse_charge ? QStringLiteral("0") : QString::number(billing.ledger.vat.reduced1);
    invoicing::recompute_line(line, inv.priceMode);
    if (sale.reverse_charge) inv.lines[1][invoicing::ColText] = QStringLiteral("Daň odvede zákazník");
    return inv;
}

// The posting dialog's sheet as the accountant saves it: the revenue on the product's own
// products account, the control statement's section (A.4, or A.1 with its subject and row 25 of
// the return for the reverse charge).
inline QStringList post_farm_invoice(invoicing::InvoicingSession& billing, const DemoFarmSale& sale,
                                     const invoicing::IssuedInvoice& inv, int year) {
    const invoicing::InvoiceRates rates{billing.ledger.vat.basic, billing.ledger.vat.reduced1, billing.ledger.vat.reduced2};
    invoicing::PostingSheet sheet;
    sheet.month = sale.month;
    invoicing::fill_invoice_sheet(sheet, inv, rates, billing.issued.posting_template, billing.issued.document_number,
                                  billing.ledger.control);
    invoicing::SheetLine& revenue = sheet.lines[5];
    revenue[invoicing::CreditSu] = QStringLiteral("601");
    revenue[invoicing::CreditAu] = QString::number(sale.revenue_analytic);
    revenue[invoicing::CreditCentre] = QString::number(sale.centre);
    revenue[invoicing::CreditOutput] = QString::number(sale.output);
    revenue[invoicing::LineText] = QString::fromUtf8(sale.text);
    if (sale.reverse_charge) {
        sheet.vat[0] = {QStringLiteral("25"), QString(), revenue[invoicing::Amount]};
        sheet.section = invoicing::control_statement_sections().indexOf(QStringLiteral("A.1."));
        for (qsizetype i = 0; i < ledger::supply_subject_items().size(); ++i)
            if (ledger::subject_value(ledger::supply_subject_items()[i]) == 12) sheet.subject = int(i);
    } else {
        sheet.section = invoicing::control_statement_sections().indexOf(QStringLiteral("A.4."));
    }
    const ledger::DocumentNumberCheck numbered{year, sale.month, sheet.document.toLongLong(), {}};
    QStringList faults = invoicing::documents_numbered(billing, numbered);
    const ledger::EntryRules rules = ledger::EntryRules::of(billing.ledger);
    invoicing::normalise_sheet(sheet, rules);
    faults << invoicing::sheet_errors(sheet, rules);
    if (!faults.isEmpty()) return faults;
    invoicing::append_provisional_rows(
        billing.invoicingFolder(),
        invoicing::provisional_rows(sheet, rules, invoicing::invoice_party(inv), year, inv.issued));
    billing.issued.posting_template = invoicing::posting_template_of(sheet);
    billing.issued.document_number = QString::number(sheet.document.toLongLong() + 1);
    return {};
}

// Issues and posts one sale through the invoice window's steps: its number reserved, the invoice
// archived, its posting saved into the provisional journal; the record then keeps the next number
// and document. The faults of the invoice or its posting, empty when it was issued.
inline QStringList issue_farm_sale(invoicing::InvoicingSession& billing, const DemoFarmSale& sale, int year) {
    const invoicing::InvoiceRates rates{billing.ledger.vat.basic, billing.ledger.vat.reduced1, billing.ledger.vat.reduced2};
    invoicing::IssuedInvoice inv = demo_farm_invoice(billing, sale, year);
    const int structure = billing.issued.number_structure;
    inv.number = invoicing::next_free_invoice_number(billing.numberSources(), billing.issued.next_number, structure);
    QStringList faults = invoicing::invoice_errors(inv, rates);
    if (!faults.isEmpty()) return faults;
    invoicing::InvoiceIssueSteps steps;
    steps.preview = [](const invoicing::IssuedInvoice&) { return invoicing::PreviewAnswer::Confirmed; };
    steps.ask = [](const QString&) { return false; };
    steps.post = [&](const invoicing::IssuedInvoice& numbered) { faults << post_farm_invoice(billing, sale, numbered, year); };
    const invoicing::InvoiceIssueResult result =
        invoicing::issue_invoice(billing.numberSources(), inv, {inv.number, false, true, structure}, steps);
    if (result.outcome != invoicing::InvoiceIssueResult::Outcome::Issued) faults << result.warning;
    billing.issued.next_number = result.offered;
    billing.issued = invoicing::save_issued_invoice_record(billing.invoicingFolder(), billing.issued);
    return faults;
}

} // namespace morvel::test
