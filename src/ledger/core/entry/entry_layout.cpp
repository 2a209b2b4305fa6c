#include "ledger/core/entry/entry_layout.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

QStringList period_items(int year) {
    static const char* names[13] = {"stav k 1.1. ", "leden ",    "únor ",     "březen ", "duben ",
                                    "květen ",      "červen ",   "červenec ", "srpen ",  "září ",
                                    "říjen ",       "listopad ", "prosinec "};
    QStringList items;
    for (const char* name : names)
        items << QString::fromUtf8(name) + zero_pad(year, 4);
    return items;
}

int period_month(const QStringList& items, const QString& chosen) {
    const qsizetype i = chosen.isEmpty() ? -1 : items.indexOf(chosen);
    return i < 0 ? no_period : static_cast<int>(i);
}

void clear_entry(EntryDocument& doc, int mode) {
    const bool all = doc.header.clear_all;
    for (int line = 1; line <= entry_lines; ++line)
        for (int c = col_amount; c <= col_nj2; ++c)
            if (all || c == col_amount || c >= col_invoice) doc.grid.at(line, c).clear();
    doc.open_items.partner = QStringLiteral("0");
    doc.open_items.address = {};
    doc.open_items.postcode.clear();
    doc.vat.clear_all();
    InvoicePage& inv = doc.invoice;
    inv.final_amount.clear();
    inv.taxes = {};
    inv.invoice_number.clear();
    if (all) inv.partner_au.clear(), inv.partner_st.clear();
    for (int i = 1; i <= advance_lines; ++i) {
        AdvanceLine& a = inv.advances[i];
        if (all)
            a = {};
        else
            a.amount.clear(), a.invoice.clear();
    }
    for (int i = 1; i <= entry_lines; ++i) {
        DistributionLine& d = inv.distribution[i];
        if (all)
            d = {};
        else
            d.amount.clear(), d.calc_unit.clear(), d.nj1.clear(), d.nj2.clear();
    }
    if (mode == 1 && doc.header.advance_number)
        doc.header.document = QString::number(cell_integer(doc.header.document) + 1);
    if (mode == 2) doc.header.document = QStringLiteral("0");
}

bool has_unwritten_amounts(const EntryDocument& doc) {
    for (int line = 1; line <= entry_lines; ++line)
        if (jsou_koruny(doc.grid.at(line, col_amount))) return true;
    if (!doc.is_invoice()) return false;
    const InvoicePage& inv = doc.invoice;
    if (jsou_koruny(inv.final_amount)) return true;
    for (const QString& tax : inv.taxes)
        if (jsou_koruny(tax)) return true;
    for (int i = 1; i <= advance_lines; ++i)
        if (jsou_koruny(inv.advances[i].amount)) return true;
    for (int i = 1; i <= entry_lines; ++i)
        if (jsou_koruny(inv.distribution[i].amount)) return true;
    return false;
}

} // namespace morvel::ledger
