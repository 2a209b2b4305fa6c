#pragma once
#include "invoicing/core/issued/issued_invoice.h"

#include <array>

namespace morvel::invoicing {

// The arithmetic of an issued invoice: VAT of an amount, line amounts and discounts, the
// recapitulation by VAT class, the advance sums and the rounding of the amount to pay.

// VAT classes: 0 %, rate 1, rate 2, rate 3, and the sum column of the tables below.
enum VatSlot { Slot0 = 0, Slot1 = 1, Slot2 = 2, Slot3 = 3, SlotSum = 4 };
enum RecapRow { RowBase = 0, RowVat = 1, RowTotal = 2 };
using VatTable = std::array<std::array<double, 5>, 3>;  // [row][slot]

// The VAT of `amount` at `rate` in hellers, rounded up unless a heller's fraction is at most
// 0.0001, away from zero for a negative amount; from a gross amount when prices include VAT.
double vat_of_amount(double amount, double rate, PriceMode mode);

// The class of a rate: 0 for 0 %, 1-3 for the firm's rates, -1 for none.
int vat_class(double rate, const InvoiceRates& rates);

// A line's discount in crowns: a discount below 0.99999 is a fraction of the amount.
double line_discount(const InvoiceLine& line);
double amount_less_discount(const InvoiceLine& line);

// The line after a cell of it was left: amount from quantity and price, its VAT and the other
// amount. `from_quantity` false keeps the amount as it stands (a change of the price mode).
void recompute_line(InvoiceLine& line, PriceMode mode, bool from_quantity = true);

struct Recapitulation {
    VatTable table{};     // bases, VAT and totals by class; VAT computed once per class
    double discount = 0;  // "Sleva celkem"
};
Recapitulation recapitulate(const IssuedInvoice& invoice, const InvoiceRates& rates);

// The advances by class. The third rate has a slot of its own, so that its advance is deducted
// in the settlement like the others; the sum slot holds all rows.
VatTable advance_sums(const IssuedInvoice& invoice, const InvoiceRates& rates);

struct Settlement {
    double toPay = 0;       // P: after the advances, rounded as chosen
    double difference = 0;  // Z: the rounding difference
    double advances = 0;    // S: the advances' totals
    double total = 0;       // T: the recapitulation's total
    bool hasDifference() const;
};
Settlement settle(const IssuedInvoice& invoice, const Recapitulation& recap);

// The total of an advance row: base + VAT with two decimals, empty when both are blank.
QString advance_total_text(const AdvanceRow& row);

// Numbers as the grid cells hold them: the shortest decimal text with the decimal comma.
QString cell_text(double value);
// A cell as a number, 0 when blank.
double cell_value(const QString& text);

} // namespace morvel::invoicing
