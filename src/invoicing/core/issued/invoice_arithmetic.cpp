#include "invoicing/core/issued/invoice_arithmetic.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

// Int of a product free of binary noise: 2110.4999999 is meant as 2110.5.
double cut(double x) { return std::trunc(round_decimal(x, 6)); }

double to_hellers_even(double x) { return round_decimal(x, 2, DecimalRounding::HalfEven); }

} // namespace

QString cell_text(double value) { return ledger::number_cell_text(value); }

double cell_value(const QString& text) { return str_to_float_or_zero(text); }

double vat_of_amount(double amount, double rate, PriceMode mode) {
    if (std::fabs(amount) < 0.001 || std::fabs(rate) < 0.001) return 0;
    const double sign = amount <= 0.001 ? -1 : 1;
    const double a = std::fabs(amount);
    const double hellers = mode == PriceMode::WithoutVat ? a * rate : a / (rate + 100) * rate * 100;
    return sign * cut(hellers + 0.9999) / 100;
}

int vat_class(double rate, const InvoiceRates& rates) {
    if (std::fabs(rate) < 0.001) return Slot0;
    for (int k = 0; k < 3; ++k)
        if (std::fabs(rate - rates[k]) < 0.001) return k + 1;
    return -1;
}

double line_discount(const InvoiceLine& line) {
    if (is_blank(line[ColAmount]) || is_blank(line[ColDiscount])) return 0;
    const double d = cell_value(line[ColDiscount]);
    const double m = cell_value(line[ColAmount]);
    if (d < 0.99999) return cut(d * m * 100 + 0.49) / 100;
    return d;
}

double amount_less_discount(const InvoiceLine& line) {
    return sum_amounts({cell_value(line[ColAmount]), -line_discount(line)});
}

void recompute_line(InvoiceLine& line, PriceMode mode, bool from_quantity) {
    if (from_quantity) {
        const double q = cell_value(line[ColQuantity]);
        const double c = cell_value(line[ColPrice]);
        if (q != 0 && c != 0) line[ColAmount] = cell_text(to_hellers_even(q * c));
        else if (q != 0 || c != 0) line[ColAmount].clear();
    }
    const double b = amount_less_discount(line);
    const double v = vat_of_amount(b, cell_value(line[ColRate]), mode);
    line[ColVat] = std::fabs(v) <= 0.001 ? QString() : cell_text(v);
    const double other = mode == PriceMode::WithoutVat ? sum_amounts({b, v}) : sum_amounts({b, -v});
    line[ColOther] = std::fabs(other) <= 0.001 ? QString() : cell_text(other);
}

Recapitulation recapitulate(const IssuedInvoice& invoice, const InvoiceRates& rates) {
    Recapitulation r;
    const bool gross = invoice.priceMode == PriceMode::WithVat;
    std::array<AmountSum, 4> classes;
    AmountSum discount;
    for (const InvoiceLine& line : invoice.lines) {
        if (is_blank(line[ColAmount])) continue;
        discount.add(line_discount(line));
        const int k = vat_class(cell_value(line[ColRate]), rates);
        if (k >= 0) classes[k].add(amount_less_discount(line));
    }
    r.discount = discount.value();
    VatTable& t = r.table;
    const int entered = gross ? RowTotal : RowBase;
    const int derived = gross ? RowBase : RowTotal;
    for (int k = Slot0; k <= Slot3; ++k) {
        t[entered][k] = classes[k].value();
        t[RowVat][k] = k == Slot0 ? 0 : vat_of_amount(t[entered][k], rates[k - 1], invoice.priceMode);
    }
    for (int row : {entered, int(RowVat)})
        t[row][SlotSum] = sum_amounts({t[row][Slot0], t[row][Slot1], t[row][Slot2], t[row][Slot3]});
    for (int k = Slot0; k <= SlotSum; ++k)
        t[derived][k] = gross ? sum_amounts({t[RowTotal][k], -t[RowVat][k]}) : sum_amounts({t[RowBase][k], t[RowVat][k]});
    return r;
}

VatTable advance_sums(const IssuedInvoice& invoice, const InvoiceRates& rates) {
    std::array<std::array<AmountSum, 5>, 3> sums;
    for (const AdvanceRow& row : invoice.advances) {
        if (is_blank(row[AdvNumber])) continue;
        const int rate = str_to_int_or_zero(row[AdvRate]);
        const int slot = rate == 0 ? Slot0 : vat_class(rate, rates);
        if (slot < 0) continue;  // the full check refuses such a row
        const double values[3] = {str_to_float_or_zero(row[AdvBase]), str_to_float_or_zero(row[AdvVat]),
                                  str_to_float_or_zero(row[AdvTotal])};
        for (int r = 0; r < 3; ++r) {
            sums[r][slot].add(values[r]);
            sums[r][SlotSum].add(values[r]);
        }
    }
    VatTable a{};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 5; ++s) a[r][s] = sums[r][s].value();
    return a;
}

bool Settlement::hasDifference() const { return std::fabs(difference) > 0.001; }

Settlement settle(const IssuedInvoice& invoice, const Recapitulation& recap) {
    Settlement s;
    AmountSum advances;
    for (const AdvanceRow& row : invoice.advances) advances.add(str_to_float_or_zero(row[AdvTotal]));
    s.advances = advances.value();
    s.total = recap.table[RowTotal][SlotSum];
    const double rest = round_decimal(s.total - s.advances, 6);
    switch (invoice.rounding) {
    case Rounding::UpToCrowns: s.toPay = std::ceil(rest); break;
    case Rounding::ToCrowns: s.toPay = round_decimal(rest, 0, DecimalRounding::HalfEven); break;
    case Rounding::None: s.toPay = round_decimal(rest, 2); break;
    }
    s.difference = to_hellers_even(s.toPay - s.total + s.advances);
    return s;
}

QString advance_total_text(const AdvanceRow& row) {
    if (is_blank(row[AdvBase]) && is_blank(row[AdvVat])) return {};
    return format_fixed_comma(0, 2, sum_amounts({str_to_float_or_zero(row[AdvBase]), str_to_float_or_zero(row[AdvVat])}));
}

} // namespace morvel::invoicing
