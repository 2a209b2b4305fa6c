#include "invoicing/core/issued/invoice_editing.h"

#include "invoicing/core/issued/invoice_arithmetic.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

void adjust_advances_to_kind(IssuedInvoice& inv, int kind) {
    for (AdvanceRow& row : inv.advances) {
        if (kind == AdvanceInvoice) {
            row = {};
        } else if (kind == PlainInvoice || kind == CreditNote) {
            row[AdvRate].clear();
            row[AdvVat].clear();
            row[AdvTotal] = advance_total_text(row);
        }
    }
}

void insert_line(IssuedInvoice& inv, int row) {
    if (row < 0 || row >= invoice_lines) return;
    for (int n = invoice_lines - 1; n > row; --n) inv.lines[n] = inv.lines[n - 1];
    inv.lines[row] = {};
}

void delete_line(IssuedInvoice& inv, int row) {
    if (row < 0 || row >= invoice_lines) return;
    for (int n = row; n < invoice_lines - 1; ++n) inv.lines[n] = inv.lines[n + 1];
    inv.lines[invoice_lines - 1] = {};
}

void clear_for_next_invoice(IssuedInvoice& inv) {
    inv.customer.clear();
    inv.address = {};
    inv.postcode.clear();
    inv.ico.clear();
    inv.dic.clear();
    inv.recipient = {};
    inv.advances = {};
    int first_amount = invoice_lines;
    for (int n = 0; n < invoice_lines; ++n)
        if (is_not_blank(inv.lines[n][ColAmount])) {
            first_amount = n;
            break;
        }
    for (InvoiceLine& line : inv.lines)
        for (int c = ColUnit; c < line_columns; ++c) line[c].clear();
    switch (inv.lineTexts) {
    case LineTextsAfterPrint::Keep: break;
    case LineTextsAfterPrint::Clear:
        for (InvoiceLine& line : inv.lines) line[ColText].clear();
        break;
    case LineTextsAfterPrint::ClearAfterFirstAmount:
        for (int n = first_amount + 1; n < invoice_lines; ++n) inv.lines[n][ColText].clear();
        break;
    }
}

} // namespace morvel::invoicing
