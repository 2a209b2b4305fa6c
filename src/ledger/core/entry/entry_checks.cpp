/*
 * Checks an entered document before it may be written and tidies it on the way. complex_check
 * chooses the general or the invoice pass; each first normalizes the document in place, then
 * totals the cleaned cells, then collects fault texts from both, and enables writing only when
 * there are none. That order matters, because cells a line's accounts do not use would otherwise
 * raise faults. The invoice totals mirror the postings made in document_rows, so a change to one
 * has to be carried to the other.
 */
#include "ledger/core/entry/entry_checks.h"

#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/open_items.h"
#include "shared/core/amounts.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// A text that jsou_koruny rejects counts as 0, so callers can sum cells without testing them
// first.
double amount_if_nonzero(const QString& text) {
    return jsou_koruny(text) ? cell_number(text) : 0.0;
}

// The cell is not tested first, so the class tests in EntryRules also receive whatever
// cell_integer makes of an empty cell.
int su_of(const PostingGrid& grid, int line, bool debit) {
    return cell_integer(grid.at(line, debit ? col_md_su : col_dal_su));
}

// The test gets the side along with the account because is_invoice_account needs it; the search
// stops at the first match.
template <typename Test> bool any_side(const PostingGrid& grid, Test test) {
    for (int line = 1; line <= entry_lines; ++line)
        for (const bool debit : {true, false})
            if (test(su_of(grid, line, debit), debit)) return true;
    return false;
}

// The tolerance absorbs binary rounding but not a real difference: 100.00 against 100.01 is
// unbalanced.
bool unbalanced(const EntryHeader& header, const DocumentTotals& totals) {
    return header.must_balance && std::fabs(totals.md - totals.dal) > 0.001;
}

bool address_given(const OpenItemPanel& panel) {
    for (const QString& line : panel.address)
        if (udaj_zadan(line)) return true;
    return false;
}

// Both ends are included, and the callers rely on the four columns of a side being consecutive in
// EntryColumn.
void clear_cells(PostingGrid& grid, int line, int from, int to) {
    for (int c = from; c <= to; ++c)
        grid.at(line, c).clear();
}

// Chart and output tests of one side of a general line.
void side_faults(QStringList& faults, const QString& prefix, const LineSide& s, const EntryRules& rules,
                 const QString& side) {
    // A side without an account is unused, which is no fault.
    if (!je_udaj(s.su)) return;
    switch (check_account(rules.chart, s.su, s.au, s.st)) {
    case Lookup::CentreRefused:
        faults << prefix + QStringLiteral(" Účet %1 - středisko.").arg(side);
        break;
    case Lookup::Missing:
        faults << prefix + QStringLiteral(" Účet %1 není v osnově.").arg(side);
        break;
    case Lookup::Ok:
        break;
    }
    // Runs whatever the chart test found, so one side can report both an account and an output
    // fault.
    if (!rules.needs_output(cell_integer(s.su))) return;
    switch (check_output(rules.outputs, s.output, s.st)) {
    case Lookup::CentreRefused:
        faults << prefix + QStringLiteral(" Výkon %1 - středisko.").arg(side);
        break;
    case Lookup::Missing:
        faults << prefix + QStringLiteral(" Výkon %1 není povolen.").arg(side);
        break;
    case Lookup::Ok:
        break;
    }
}

// Chart test of an invoice account ("1) ", "3) ř.2 ", "4) ř.5 ").
void invoice_account_faults(QStringList& faults, const QString& prefix, const QString& su, const QString& au,
                            const QString& st, const EntryRules& rules) {
    // Does not test for an empty account. Callers do so first, since a missing account is a fault
    // for the partner but not on the other lines.
    switch (check_account(rules.chart, su, au, st)) {
    case Lookup::CentreRefused:
        faults << prefix + QStringLiteral("Účet nemá povolené středisko.");
        break;
    case Lookup::Missing:
        faults << prefix + QStringLiteral("Účet není v osnově.");
        break;
    case Lookup::Ok:
        break;
    }
}

} // namespace

// An amount counts only on a side that has an account: 500 with just a debit account gives md 500
// and dal 0, which then fails the balance test.
DocumentTotals general_totals(const PostingGrid& grid) {
    AmountSum md, dal;
    for (int line = 1; line <= entry_lines; ++line) {
        const QString& amount = grid.at(line, col_amount);
        if (!jsou_koruny(amount)) continue;
        const double x = cell_number(amount);
        if (je_udaj(grid.at(line, col_md_su))) md.add(x);
        if (je_udaj(grid.at(line, col_dal_su))) dal.add(x);
    }
    DocumentTotals t;
    t.md = md.value();
    t.dal = dal.value();
    return t;
}

// Advances count twice on the partner side, in the partner row and on the advance account, and
// once on the other side, where they are cleared. Received, final 1000, taxes 210, advance 200:
// should_be is 990. Once 990 is distributed, dal is 1000 + 200 + 200 = 1400, md is 210 + 200 + 990
// = 1400 and remaining is 0.
DocumentTotals invoice_totals(const EntryDocument& doc) {
    const InvoicePage& inv = doc.invoice;
    const double f = amount_if_nonzero(inv.final_amount);
    const double taxes =
        sum_amounts({amount_if_nonzero(inv.taxes[0]), amount_if_nonzero(inv.taxes[1]), amount_if_nonzero(inv.taxes[2])});
    AmountSum advances, distributed;
    for (int i = 1; i <= advance_lines; ++i)
        if (je_udaj(inv.advances[i].amount) && je_udaj(inv.advances[i].su))
            advances.add(cell_number(inv.advances[i].amount));
    // An amount without an account is not counted, so it stays in remaining until the account is
    // filled in.
    for (int i = 1; i <= entry_lines; ++i)
        if (je_udaj(inv.distribution[i].amount) && je_udaj(inv.distribution[i].su))
            distributed.add(cell_number(inv.distribution[i].amount));
    const double a = advances.value(), d = distributed.value();
    DocumentTotals t;
    const double partner_side = sum_amounts({f, a, a});
    const double other_side = sum_amounts({taxes, a, d});
    t.md = doc.kind == DocumentKind::Issued ? partner_side : other_side;
    t.dal = doc.kind == DocumentKind::Issued ? other_side : partner_side;
    t.should_be = sum_amounts({f, a, -taxes});
    t.distributed = d;
    t.remaining = sum_amounts({t.should_be, -d});
    return t;
}

bool prazdny_tiskopis(const PostingGrid& grid) {
    for (int line = 1; line <= entry_lines; ++line)
        for (int c = col_amount; c <= col_nj1; ++c)
            if (je_udaj(grid.at(line, c))) return false;
    return true;
}

bool je_saldo_na_doklade(const PostingGrid& grid, const EntryRules& rules) {
    return any_side(grid, [&](int su, bool) { return rules.is_open_item(su); });
}

bool je_faktura_na_doklade(const PostingGrid& grid, const EntryRules& rules) {
    return any_side(grid, [&](int su, bool debit) { return rules.is_invoice_account(su, debit); });
}

// general_document_rows uses this too, so check and written rows agree on when cash lines carry an
// invoice number.
bool je_zadany_ucet_DPH(const PostingGrid& grid, const EntryRules& rules) {
    return any_side(grid, [&](int su, bool) { return rules.is_vat_account(su); });
}

// The steps build on each other: sides without an account are emptied first, then the cells the
// remaining accounts do not use, and last the VAT panel is judged from the cleaned grid.
void normalize_general(EntryDocument& doc, const EntryRules& rules, VatDocumentPrefill prefill) {
    PostingGrid& g = doc.grid;
    for (int line = 1; line <= entry_lines; ++line) {
        if (!je_udaj(g.at(line, col_md_su))) clear_cells(g, line, col_md_su, col_md_output);
        if (!je_udaj(g.at(line, col_dal_su))) clear_cells(g, line, col_dal_su, col_dal_output);
        const int md = su_of(g, line, true), dal = su_of(g, line, false);
        if (!rules.needs_output(md)) g.at(line, col_md_output).clear();
        if (!rules.needs_output(dal)) g.at(line, col_dal_output).clear();
        // Calculation unit and invoice number are shared by both sides of the line, so they go
        // only when neither account uses them.
        if (!rules.needs_output(md) && !rules.needs_output(dal)) g.at(line, col_calc_unit).clear();
        if (!rules.carries_invoice_number(md) && !rules.carries_invoice_number(dal))
            g.at(line, col_invoice).clear();
    }
    // Emptying a hidden panel matters beyond the display: the row writer looks at the codes and
    // the DIČ, not at shown, so leftovers would reach the journal.
    doc.vat.shown = vat_panel_visible(g, rules);
    if (doc.vat.shown)
        prefill_vat_document(doc, prefill);
    else
        doc.vat.clear_all();
}

// Amounts and texts of a line without an account are kept, so typed figures survive while the
// account is still missing.
void normalize_invoice(EntryDocument& doc, const EntryRules& rules) {
    InvoicePage& inv = doc.invoice;
    if (!je_udaj(inv.partner_su)) inv.partner_au.clear(), inv.partner_st.clear();
    for (int i = 1; i <= advance_lines; ++i) {
        AdvanceLine& a = inv.advances[i];
        // The account cell is emptied too, which removes any text that je_udaj does not take for a
        // value.
        if (!je_udaj(a.su)) a.su.clear(), a.au.clear(), a.st.clear();
    }
    for (int i = 1; i <= entry_lines; ++i) {
        DistributionLine& d = inv.distribution[i];
        if (je_udaj(d.su)) {
            if (!rules.needs_output(cell_integer(d.su))) d.output.clear(), d.calc_unit.clear();
        } else {
            d.su.clear(), d.au.clear(), d.st.clear(), d.output.clear();
        }
    }
}

// Expects a document that normalize_general has been through, since shown decides whether the VAT
// panel is tested at all. Faults are gathered to the end, not stopped at the first.
QStringList general_faults(const EntryDocument& doc, const EntryRules& rules, const DocumentTotals& totals) {
    QStringList faults;
    if (!je_udaj(doc.header.document)) faults << QStringLiteral("Zadejte číslo dokladu.");
    if (doc.header.month == no_period) faults << QStringLiteral("Vyberte účetní období");
    if (unbalanced(doc.header, totals)) faults << QStringLiteral("Nesouhlasí podvojnost.");
    const PostingGrid& g = doc.grid;
    const bool holds_vat_account = je_zadany_ucet_DPH(g, rules);
    for (int line = 1; line <= entry_lines; ++line) {
        const QString prefix = QStringLiteral("ř.%1").arg(line);
        side_faults(faults, prefix, line_side(g, line, true), rules, QStringLiteral("MD"));
        side_faults(faults, prefix, line_side(g, line, false), rules, QStringLiteral("DAL"));
        const int md = su_of(g, line, true), dal = su_of(g, line, false);
        // One number serves both sides, so the line needs it as soon as either account asks for
        // it.
        const bool no_invoice = !je_udaj(g.at(line, col_invoice));
        const auto open_or_vat = [&](int su) { return rules.is_open_item(su) || rules.is_vat_related(su); };
        if ((open_or_vat(md) || open_or_vat(dal)) && no_invoice)
            faults << prefix + QStringLiteral(" Zadejte číslo faktury.");
        if ((rules.is_cash(md) || rules.is_cash(dal)) && holds_vat_account && no_invoice)
            faults << prefix + QStringLiteral(" Zadejte číslo faktury.");
        if (je_udaj(g.at(line, col_calc_unit)) &&
            !calc_unit_permitted(rules.calc_units, g.at(line, col_calc_unit)))
            faults << prefix + QStringLiteral(" Nepovolená kalk. jednotka.");
    }
    // One open-item account anywhere requires an address, and a single given line of the four
    // satisfies it.
    if (je_saldo_na_doklade(g, rules) && !address_given(doc.open_items))
        faults << QStringLiteral("Adresa není v saldokontu.");
    if (doc.vat.shown) faults << vat_panel_faults(doc.vat, rules, 3, true);
    return faults;
}

// Unlike a general document, an invoice must have a partner account, a number and an address
// whatever its lines hold, and its VAT panel is tested without regard to shown.
QStringList invoice_faults(const EntryDocument& doc, const EntryRules& rules, const DocumentTotals& totals) {
    QStringList faults;
    const InvoicePage& inv = doc.invoice;
    const bool received = doc.kind == DocumentKind::Received;
    if (!je_udaj(doc.header.document)) faults << QStringLiteral("Zadejte číslo dokladu.");
    if (doc.header.month == no_period) faults << QStringLiteral("Vyberte účetní období.");
    if (unbalanced(doc.header, totals)) faults << QStringLiteral("Nesouhlasí  podvojnost.");
    if (!je_udaj(inv.invoice_number)) faults << QStringLiteral("Zadejte číslo faktury.");
    // Only an empty cell counts as missing. A typed 0 passes, so an invoice fully covered by
    // advances can be entered.
    if (inv.final_amount.isEmpty()) faults << QStringLiteral("1) Není zadaná fakturovaná částka.");
    if (je_udaj(inv.partner_su)) {
        invoice_account_faults(faults, QStringLiteral("1) "), inv.partner_su, inv.partner_au, inv.partner_st,
                               rules);
        const int su = cell_integer(inv.partner_su);
        // The kind fixes the class, here and for the advances below. The dates depend on it as
        // well: post_invoice_row sets them only for supplier credits and customer debits.
        if (received && !rules.is_supplier(su)) faults << QStringLiteral("1) Není zadán účet dodavatele.");
        if (!received && !rules.is_customer(su)) faults << QStringLiteral("1) Není zadán účet odběratele.");
    } else {
        faults << QStringLiteral("1) Není zadán účet.");
    }
    for (int i = 1; i <= advance_lines; ++i) {
        const AdvanceLine& a = inv.advances[i];
        // Without an account the advance is ignored here, in the totals and in the rows, even if
        // it has an amount.
        if (!je_udaj(a.su)) continue;
        const QString prefix = QStringLiteral("3) ř.%1 ").arg(i);
        invoice_account_faults(faults, prefix, a.su, a.au, a.st, rules);
        const int su = cell_integer(a.su);
        if (received && !rules.is_supplier(su))
            faults << prefix + QStringLiteral("Není zadaný účet salda dodavatelského.");
        if (!received && !rules.is_customer(su))
            faults << prefix + QStringLiteral("Není zadaný účet salda odběratelského.");
        if (je_udaj(a.amount) && !je_udaj(a.invoice))
            faults << prefix + QStringLiteral("Není zadané číslo faktury.");
    }
    for (int i = 1; i <= entry_lines; ++i) {
        const DistributionLine& d = inv.distribution[i];
        if (!je_udaj(d.su)) continue;
        const QString prefix = QStringLiteral("4) ř.%1 ").arg(i);
        invoice_account_faults(faults, prefix, d.su, d.au, d.st, rules);
        if (rules.needs_output(cell_integer(d.su))) {
            switch (check_output(rules.outputs, d.output, d.st)) {
            case Lookup::CentreRefused:
                faults << prefix + QStringLiteral("Výkon nemá povolené středisko.");
                break;
            case Lookup::Missing:
                faults << prefix + QStringLiteral("Výkon není povolen.");
                break;
            case Lookup::Ok:
                break;
            }
        }
        if (je_udaj(d.calc_unit) && !calc_unit_permitted(rules.calc_units, d.calc_unit))
            faults << prefix + QStringLiteral("Nepovolená kalkulační jednotka.");
    }
    if (!address_given(doc.open_items)) faults << QStringLiteral("Není zadaná adresa pro saldokonto.");
    faults << vat_panel_faults(doc.vat, rules, 2, false);
    // The tax rows go to the VAT account with the rate as analytic account: both must exist.
    for (int r = 0; r < 3; ++r) {
        if (!jsou_koruny(inv.taxes[r])) continue;
        // The tax row rounds the rate to a whole number, so 21 passes, while 12.5 would be posted
        // as 13 and is refused. The 1e-9 only forgives floating-point noise.
        if (rules.control.vat_account == 0)
            faults << QStringLiteral("Není nastaven účet DPH v parametrech účetnictví.");
        else if (std::fabs(rules.rate(r) - std::round(rules.rate(r))) > 1e-9)
            faults << QStringLiteral("Sazbu DPH %1% nelze použít jako analytický účet.")
                          .arg(rate_text(rules.rate(r)));
    }
    // The unset VAT account is reported once for each rate with a tax; this leaves one line of it.
    faults.removeDuplicates();
    return faults;
}

// The first call copies the event date and sets the flag itself, so later checks leave the dates
// alone even if the event date changes, as long as the flag stays set.
void init_open_item_dates(EntryDocument& doc) {
    if (doc.open_items.dates_set) return;
    doc.open_items.issue_date = doc.header.event_date;
    doc.open_items.due_date = due_date_after(doc.open_items.issue_date);
    doc.open_items.dates_set = true;
}

CheckResult complex_general_check(EntryDocument& doc, const EntryRules& rules, VatDocumentPrefill prefill) {
    normalize_general(doc, rules, prefill);
    CheckResult result;
    result.totals = general_totals(doc.grid);
    result.faults = general_faults(doc, rules, result.totals);
    // A blank form balances at 0 and 0 and can be free of faults once number and period are given,
    // so emptiness is tested separately.
    result.write_enabled = result.faults.isEmpty() && !prazdny_tiskopis(doc.grid);
    doc.open_items.shown = je_saldo_na_doklade(doc.grid, rules);
    // The dates are prepared as soon as the panel is needed, but shown only if some side holds an
    // invoice account.
    if (doc.open_items.shown) {
        init_open_item_dates(doc);
        doc.open_items.dates_shown = je_faktura_na_doklade(doc.grid, rules);
    }
    return result;
}

// Needs no test for a blank form: a missing number, amount or partner account is already a fault.
CheckResult complex_invoice_check(EntryDocument& doc, const EntryRules& rules) {
    normalize_invoice(doc, rules);
    CheckResult result;
    result.totals = invoice_totals(doc);
    result.faults = invoice_faults(doc, rules, result.totals);
    result.write_enabled = result.faults.isEmpty();
    init_open_item_dates(doc);
    return result;
}

// The prefill choice concerns general documents only; the invoice pass does not receive it.
CheckResult complex_check(EntryDocument& doc, const EntryRules& rules, VatDocumentPrefill prefill) {
    return doc.is_invoice() ? complex_invoice_check(doc, rules) : complex_general_check(doc, rules, prefill);
}

} // namespace morvel::ledger
