#pragma once
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"
#include "shared/core/address_book/address_entry.h"

namespace morvel::invoicing {

// The printed issued invoice: layout A for an ordinary invoice, layout B for an inverse one
// (the partner printed as the supplier). The form is built for each invoice, since which lines
// of its foot print depends on the invoice.

struct InvoicePrintContext {
    AddressEntry own;                       // the firm's own row of the address book
    std::array<QString, 3> registration;    // "Zápis v evidenci", from the ledger control record
    InvoiceRates rates{};
};

// One line of the tax summary: label, base, VAT, total.
struct TaxSummaryLine {
    QString label;
    std::array<double, 3> values{};
    friend bool operator==(const TaxSummaryLine&, const TaxSummaryLine&) = default;
};

// The tax summary by class; layout B orders it by rate with the 0 % class last. Advances at the
// third rate are deducted like the others.
QList<TaxSummaryLine> tax_summary(const Recapitulation& recap, const VatTable& advances, const InvoiceRates& rates,
                                  bool inverse);

// The dataset "faktura" (one row a line with a text or an amount) and the form.
report::DataSources issued_invoice_sources(const IssuedInvoice& invoice);
report::Report issued_invoice_report(const IssuedInvoice& invoice, const InvoicePrintContext& context);

} // namespace morvel::invoicing
