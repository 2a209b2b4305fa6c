#include "invoicing/core/issued/invoice_checks.h"

#include "invoicing/core/issued/invoice_arithmetic.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

bool near(double a, double b) { return std::fabs(a - b) < 0.001; }

bool rate_allowed(double rate, const InvoiceRates& rates) {
    return near(rate, 0) || near(rate, rates[0]) || near(rate, rates[1]) || near(rate, rates[2]);
}

void check_lines(const IssuedInvoice& inv, const InvoiceRates& rates, QStringList& errors) {
    bool anything = false, numbers = false;
    for (const InvoiceLine& l : inv.lines) {
        for (int c : {ColText, ColUnit, ColQuantity, ColPrice, ColAmount, ColDiscount})
            anything = anything || is_not_blank(l[c]);
        for (int c : {ColQuantity, ColPrice, ColAmount}) numbers = numbers || is_not_blank(l[c]);
    }
    if (!anything) {
        errors << QStringLiteral("Textová část není vyplněná.");
        return;
    }
    if (!numbers) {
        errors << QStringLiteral("Není zadaná žádná číselná hodnota.");
        return;
    }
    for (int n = 0; n < invoice_lines; ++n) {
        const InvoiceLine& l = inv.lines[n];
        const QString head = QStringLiteral("Řádek %1 textu: ").arg(n + 1);
        if (is_blank(l[ColQuantity]) && (is_not_blank(l[ColPrice]) || is_not_blank(l[ColStockKey])))
            errors << head + QStringLiteral("není zadané množství.");
        if (is_not_blank(l[ColQuantity]) && is_blank(l[ColPrice]))
            errors << head + QStringLiteral("není zadaná cena.");
        if (is_not_blank(l[ColRate]) && !rate_allowed(cell_value(l[ColRate]), rates))
            errors << head + QStringLiteral("chybné procento DPH.");
        if (is_not_blank(l[ColRate]) && is_blank(l[ColAmount]))
            errors << head + QStringLiteral("je zadaná DPH bez Kč.");
    }
}

} // namespace

bool advance_row_valid(const AdvanceRow& row) {
    bool all_blank = true;
    for (const QString& cell : row) all_blank = all_blank && is_blank(cell);
    if (all_blank) return true;
    const double number = str_to_float_or_zero(row[AdvNumber]);
    const double rate = str_to_float_or_zero(row[AdvRate]);
    const double base = str_to_float_or_zero(row[AdvBase]);
    const double vat = str_to_float_or_zero(row[AdvVat]);
    const double total = str_to_float_or_zero(row[AdvTotal]);
    if (number != 0 && rate != 0 && base != 0 && vat != 0 && total != 0) return true;
    if (is_blank(row[AdvNumber])) return false;
    if (base == 0) return false;
    const int whole_rate = str_to_int_or_zero(row[AdvRate]);
    if (whole_rate > 0 && vat == 0) return false;
    if (whole_rate == 0) return vat == 0;
    return true;
}

bool advance_rate_valid(const AdvanceRow& row, const InvoiceRates& rates) {
    return rate_allowed(str_to_float_or_zero(row[AdvRate]), rates);
}

QStringList invoice_errors(const IssuedInvoice& inv, const InvoiceRates& rates) {
    QStringList errors;
    if (is_blank(inv.paymentMethod)) errors << QStringLiteral("Vyberte způsob úhrady.");
    if (is_blank(inv.number)) errors << QStringLiteral("Není zadané číslo faktury.");
    bool address = false;
    for (const QString& line : inv.address) address = address || is_not_blank(line);
    if (!address) errors << QStringLiteral("Není zadaná adresa u příjemce faktury.");
    if (is_not_blank(inv.countryCode) && inv.countryCode.size() != 4)
        errors << QStringLiteral("A: Kód státu musí mít 4 znaky.");
    if (is_blank(inv.bankCode)) errors << QStringLiteral("Není zadaný kód banky.");
    if (is_blank(inv.account)) errors << QStringLiteral("Není zadané číslo bank.účtu.");
    if (is_blank(inv.bankName)) errors << QStringLiteral("Není zadaná banka slovy.");
    if (is_blank(inv.constantSymbol)) errors << QStringLiteral("Není zadaný konstantní symbol.");
    if (is_blank(inv.currency)) errors << QStringLiteral("Není zadaná měna.");
    check_lines(inv, rates, errors);
    for (int r = 0; r < advance_rows; ++r) {
        if (!advance_row_valid(inv.advances[r]))
            errors << QStringLiteral("ZÁLOHA: chybně zadaný řádek %1.").arg(r + 1);
        if (!advance_rate_valid(inv.advances[r], rates))
            errors << QStringLiteral("ZÁLOHA: chyba u % DPH na řádku %1.").arg(r + 1);
    }
    return errors;
}

} // namespace morvel::invoicing
