#pragma once
#include "invoicing/core/issued/invoice_print.h"

namespace morvel::invoicing {

// The geometry of layouts A and B: head, item columns and the foot of the invoice.
report::Report build_invoice_layout(const IssuedInvoice& invoice, const InvoicePrintContext& context);

} // namespace morvel::invoicing
