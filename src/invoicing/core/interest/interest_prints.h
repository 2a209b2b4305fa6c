#pragma once
#include "invoicing/core/control/interest_record.h"
#include "invoicing/core/interest/interest_invoices.h"
#include "invoicing/core/issued/invoice_logos.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/date_value.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"
#include "shared/core/address_book/address_entry.h"

#include <QDateTime>

namespace morvel::invoicing {

// The statement of the priced late payments (TForm39), dataset "uroky": per customer its
// payments, their interest and the customer's sum.
report::DataSources interest_statement_sources(const QList<InterestItem>& items);
report::Report interest_statement_report(const ledger::FirmSetup& firm, int year, const QDateTime& printed);

// What the interest invoices print besides their lines.
struct InterestPrintContext {
    AddressEntry own;
    std::array<QString, 3> registration;
    InterestRecord record;  // bank data, texts
    DateValue issued, due;
    InvoiceLogos logos;
};

// The interest invoices (TForm38), dataset "faktura": one row a payment, each invoice on pages of
// its own.
report::DataSources interest_invoice_sources(const QList<InterestInvoice>& invoices);
report::Report interest_invoice_report(const InterestPrintContext& context);

} // namespace morvel::invoicing
