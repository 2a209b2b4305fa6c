#pragma once
#include "invoicing/core/issued/issued_invoice.h"

#include <QStringList>

namespace morvel::invoicing {

// The full check of an issued invoice: the error list in the window's order. "Náhled" is
// allowed only while it is empty.
QStringList invoice_errors(const IssuedInvoice& invoice, const InvoiceRates& rates);

// The rules of one advance row.
bool advance_row_valid(const AdvanceRow& row);
bool advance_rate_valid(const AdvanceRow& row, const InvoiceRates& rates);

} // namespace morvel::invoicing
