#include "ledger/core/payments/invoice_payment.h"

#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

bool posting_grid_empty(const PostingGrid& grid) {
    for (int line = 1; line <= entry_lines; ++line)
        for (int c = col_amount; c <= col_calc_unit + 1; ++c)
            if (!grid.at(line, c).trimmed().isEmpty()) return false;
    return true;
}

void pay_open_invoice(EntryDocument& doc, const OpenInvoice& invoice, const LedgerControlRecord& control,
                      CounterAccount& counter) {
    // uctujeme_na_ma_dati: a customer invoice is settled on the credit side, any other on the debit.
    const bool customer = control.is_customer_account(invoice.su);
    // Only the sign of the amount changes for money flowing the unusual way, the side stays. A
    // supplier invoice overpaid by 100 is incoming while `customer` is false, so it gives -100 on
    // the debit side.
    const bool debit = !customer;
    const double amount = invoice.incoming == customer ? invoice.remaining : -invoice.remaining;
    PostingGrid& g = doc.grid;
    // Must be asked before the own account is written below, which would make the grid non-empty.
    if (posting_grid_empty(g)) {
        const int first = debit ? col_dal_su : col_md_su;
        const QString pieces[] = {counter.text.mid(0, 3), counter.text.mid(3, 3), counter.text.mid(6, 2)};
        for (int i = 0; i < 3; ++i)
            if (!pieces[i].trimmed().isEmpty()) g.at(1, first + i) = pieces[i].trimmed();
        counter.side = debit ? 2 : 1;
    }
    const int own = debit ? col_md_su : col_dal_su;
    g.at(1, own) = QString::number(invoice.su);
    g.at(1, own + 1) = QString::number(invoice.au);
    g.at(1, own + 2) = QString::number(invoice.st);
    g.at(1, col_amount) = format_fixed_comma(0, 2, amount);
    g.at(1, col_text) = invoice.address[0];
    g.at(1, col_invoice) = fixed_decimal_text(invoice.cfa, 0);
    OpenItemPanel& o = doc.open_items;
    o.shown = o.dates_shown = true;
    o.partner = QString::number(invoice.partner);
    o.address = invoice.address;
    o.issue_date = o.due_date = doc.header.event_date;
}

} // namespace morvel::ledger
