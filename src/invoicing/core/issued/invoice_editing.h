#pragma once
#include "invoicing/core/issued/issued_invoice.h"

namespace morvel::invoicing {

// Edits of the item lines and advance rows as a whole.

// Kinds 2 and 5 keep only the advances' bases (total = base); kind 1 has no advances.
void adjust_advances_to_kind(IssuedInvoice& invoice, int kind);
// Lines from `row` move down one; line 20 is lost.
void insert_line(IssuedInvoice& invoice, int row);
// Lines below `row` move up one; line 20 becomes empty.
void delete_line(IssuedInvoice& invoice, int row);

// What the next invoice starts with: the customer, the goods recipient, the advances and the
// line cells but the texts emptied; the texts by "Po tisku texty v tabulce".
void clear_for_next_invoice(IssuedInvoice& invoice);

} // namespace morvel::invoicing
