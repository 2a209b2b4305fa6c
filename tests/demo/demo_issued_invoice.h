#pragma once
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/issued_invoice.h"

namespace morvel::test {

// The demonstration firm's first issued invoice as a new user types it: services at two rates to
// its first customer on 15 January, whose total 3 098,21 is rounded up to 3 099.
inline invoicing::IssuedInvoice demo_issued_invoice(const QString& number) {
    invoicing::IssuedInvoice inv;
    inv.number = number;
    inv.customer = QStringLiteral("1");
    inv.address = {QStringLiteral("Statek Horní Lhota s.r.o."), QStringLiteral("Polní 12"), QString(),
                   QStringLiteral("Horní Lhota")};
    inv.taxableDate = inv.issued = DateValue::fromYmd(2026, 1, 15);
    inv.due = DateValue::fromYmd(2026, 1, 29);
    inv.currency = QStringLiteral("Kč");
    const QStringList lines[] = {{"Práce traktoru s obsluhou", "hod", "2,5", "850", "21"},
                                 {"Doprava materiálu", "km", "14", "25", "12"},
                                 {"Balení a manipulace", "ks", "1", "120,50", "12"}};
    for (int i = 0; i < 3; ++i) {
        invoicing::InvoiceLine& line = inv.lines[i];
        line[invoicing::ColText] = lines[i][0], line[invoicing::ColUnit] = lines[i][1];
        line[invoicing::ColQuantity] = lines[i][2], line[invoicing::ColPrice] = lines[i][3];
        line[invoicing::ColRate] = lines[i][4];
        invoicing::recompute_line(line, inv.priceMode);
    }
    return inv;
}

} // namespace morvel::test
