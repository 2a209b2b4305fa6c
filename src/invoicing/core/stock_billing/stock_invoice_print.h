#pragma once
#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/issued/invoice_logos.h"
#include "invoicing/core/stock_billing/stock_invoices.h"
#include "platform/date_value.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"
#include "shared/core/address_book/address_entry.h"

#include <QDateTime>
#include <QHash>

namespace morvel::invoicing {

// What the stock invoices print besides their lines.
struct StockPrintContext {
    AddressEntry own;                     // the firm's own row of the address book
    std::array<QString, 3> registration;  // "Zápis v evidenci"
    StockInvoicingRecord record;          // bank data, texts and the rounding
    StockRates rates{};
    DateValue taxable, issued, due;
    QHash<QPair<int, int>, QString> delivery_points;  // (customer, point) -> its text
    InvoiceLogos logos;
};

// The dataset "faktura": one row a line, each carrying its invoice's header and totals, so that
// every invoice prints on pages of its own with its delivery points as sections.
report::DataSources stock_invoice_sources(const QList<StockInvoice>& invoices, const StockPrintContext& context);
report::Report stock_invoice_report(const StockPrintContext& context);

// The archive name of a run's printed invoices: "YY-MM-DD HH-MM" of its moment.
QString stock_archive_stamp(const QDateTime& moment);

} // namespace morvel::invoicing
