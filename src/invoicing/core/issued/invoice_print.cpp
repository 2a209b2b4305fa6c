/*
 * Prepares the contents of the printed invoice: the lines of the tax summary and the dataset with
 * the item rows. For the summary, class_lines builds the lines of one VAT class, and tax_summary
 * orders the classes and adds the overall settlement. The form itself comes from
 * build_invoice_layout, which calls back to tax_summary for the foot and whose detail band reads
 * the dataset columns by the names given here.
 */
#include "invoicing/core/issued/invoice_print.h"

#include "invoicing/core/issued/invoice_print_layout.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "platform/report/dataset.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

// A class is present when its base, VAT or total differs from zero by more than 0.001. The rows
// are tested one by one, so negative amounts count and opposite signs cannot cancel out.
bool present(const VatTable& t, int slot) {
    for (int row = 0; row < 3; ++row)
        if (std::fabs(t[row][slot]) > 0.001) return true;
    return false;
}

std::array<double, 3> column(const VatTable& t, int slot, double sign = 1) {
    return {sign * t[0][slot], sign * t[1][slot], sign * t[2][slot]};
}

// What remains of a class after its advance: 1000, 210 and 1210 less 500, 105 and 605 gives 500,
// 105 and 605.
std::array<double, 3> rest(const VatTable& r, const VatTable& a, int slot) {
    std::array<double, 3> out{};
    for (int row = 0; row < 3; ++row) out[row] = sum_amounts({r[row][slot], -a[row][slot]});
    return out;
}

// Rates are stored from index 0 but their slots start at 1, so slot 1 reads rates[0]. Slot0 has no
// rate and must not be passed; class_lines asks only for the other slots.
QString rate_label(const InvoiceRates& rates, int slot) { return ledger::rate_text(rates[slot - 1]); }

// The invoice line of a class and the lines of its advance, each when present; true when any printed.
struct ClassLines {
    QList<TaxSummaryLine> invoice, advance;
};

// An advance yields two lines, its deduction with a minus and then the settlement of the class.
// When the invoice itself has nothing in that class, the settlement equals the deduction.
ClassLines class_lines(const Recapitulation& recap, const VatTable& a, const InvoiceRates& rates, int slot) {
    const VatTable& r = recap.table;
    ClassLines out;
    const bool zero = slot == Slot0;
    if (present(r, slot))
        out.invoice << TaxSummaryLine{zero ? QStringLiteral("FAKTURA - bez daně:")
                                           : QStringLiteral("FAKTURA - DPH %1 %:").arg(rate_label(rates, slot)),
                                      column(r, slot)};
    if (present(a, slot)) {
        out.advance << TaxSummaryLine{zero ? QStringLiteral("ZÁLOHA bez daně:")
                                           : QStringLiteral("ZÁLOHA DPH %1 %:").arg(rate_label(rates, slot)),
                                      column(a, slot, -1)};
        out.advance << TaxSummaryLine{zero ? QStringLiteral("CELKEM: bez daně:")
                                           : QStringLiteral("VYÚČTOVÁNÍ PRO DPH %1 %:").arg(rate_label(rates, slot)),
                                      rest(r, a, slot)};
    }
    return out;
}

} // namespace

QList<TaxSummaryLine> tax_summary(const Recapitulation& recap, const VatTable& advances, const InvoiceRates& rates,
                                  bool inverse) {
    std::array<ClassLines, 4> classes;
    for (int slot = Slot0; slot <= Slot3; ++slot) classes[slot] = class_lines(recap, advances, rates, slot);
    QList<TaxSummaryLine> lines;
    if (inverse) {
        for (int slot : {Slot1, Slot2, Slot3, Slot0}) lines << classes[slot].invoice << classes[slot].advance;
    } else {
        // The ordinary layout lists what was invoiced in every class first and only then the
        // advances, where each deduction is followed by its settlement. The inverse layout above
        // keeps both parts of a class together.
        for (int slot = Slot0; slot <= Slot3; ++slot) lines << classes[slot].invoice;
        for (int slot = Slot0; slot <= Slot3; ++slot) lines << classes[slot].advance;
    }
    auto printed = [&](int slot) { return !classes[slot].invoice.isEmpty() || !classes[slot].advance.isEmpty(); };
    // The second and third rate count as one group. Classes 0 and 1 together make two groups and
    // get the overall line; slots 2 and 3 alone make one and do not.
    const int groups = int(printed(Slot0)) + int(printed(Slot1)) + int(printed(Slot2) || printed(Slot3));
    if (groups >= 2) lines << TaxSummaryLine{QStringLiteral("VYÚČTOVÁNÍ CELKEM:"), rest(recap.table, advances, SlotSum)};
    return lines;
}

report::DataSources issued_invoice_sources(const IssuedInvoice& inv) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Pocitadlo", "text", "MJ", "mnozstvi", "cena", "Kcs_bez_DPH", "sleva", "proc_DPH"});
    int counter = 0;
    for (const InvoiceLine& l : inv.lines) {
        // Skipped lines do not use up a number: when items 1, 2 and 4 are filled, their rows are
        // numbered 1, 2 and 3.
        if (is_blank(l[ColText]) && is_blank(l[ColAmount])) continue;
        const double quantity = cell_value(l[ColQuantity]);
        const double price = cell_value(l[ColPrice]);
        const double amount = is_blank(l[ColAmount]) ? 0 : amount_less_discount(l);
        const double discount = line_discount(l);
        QString text = l[ColText];
        // The printed amount is already reduced, so the note under the text accounts for the gap
        // between it and quantity times price. It shares the text cell and needs a detail row that
        // can grow.
        if (std::fabs(discount) > 0.001)
            text += QStringLiteral("\n(Poskytnuta sleva ve výši %1 Kč)").arg(format_grouped(discount));
        // The cells must keep the order of the column names above. A zero quantity, price or
        // amount prints as an empty cell, which leaves lines of pure text clean.
        rows->add_row({++counter, text, l[ColUnit], quantity == 0 ? QString() : format_number_auto(quantity),
                       price == 0 ? QString() : format_number_auto(price),
                       amount == 0 ? QString() : format_grouped(amount), cell_text(discount), l[ColRate]});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("faktura"), rows);
    return sources;
}

report::Report issued_invoice_report(const IssuedInvoice& inv, const InvoicePrintContext& context) {
    return build_invoice_layout(inv, context);
}

} // namespace morvel::invoicing
