/*
 * Turns an entered document into journal rows in memory. document_rows picks the general or the
 * invoice path by document kind; both let a RowSink start each row, add the columns its account
 * class calls for and post it. The sink gives the VAT data to whichever row is posted first, so
 * the order of posting is part of the result. Faults are not reported here: a line lacking an
 * account or figures just yields no row.
 */
#include "ledger/core/entry/document_rows.h"

#include "ledger/core/entry/entry_checks.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/tables/journal_origins.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// A missing date becomes an empty QVariant, so the column gets no value instead of an invalid
// QDate.
QVariant date_or_null(DateValue d) {
    return d.isNull() ? QVariant() : QVariant(d.date());
}

// Collects rows; the VAT data go onto the first row only.
class RowSink {
public:
    // The document is held by reference and has to outlive the sink; the stamp is copied.
    RowSink(const EntryDocument& doc, const RowStamp& stamp) : doc_(doc), stamp_(stamp) {}

    // Fills the columns common to both paths but stores nothing; the row counts only once it is
    // passed to post.
    JournalRow start(const QString& su, const QString& au, const QString& st, double debit, double credit,
                     const QString& text) const {
        JournalRow row;
        row[QStringLiteral("Davka")] = stamp_.batch;
        row[QStringLiteral("Datum_Zuctovani")] = date_or_null(doc_.header.event_date);
        row[QStringLiteral("Doklad")] = cell_integer(doc_.header.document);
        row[QStringLiteral("Mesic_zuctovani")] = doc_.header.month;
        row[QStringLiteral("Rok_zuctovani")] = stamp_.year;
        row[QStringLiteral("Su")] = cell_integer(su);
        row[QStringLiteral("Au")] = cell_integer(au);
        row[QStringLiteral("St")] = cell_integer(st);
        row[QStringLiteral("Kcs_MD")] = debit;
        row[QStringLiteral("Kcs_Dal")] = credit;
        row[QStringLiteral("Text")] = text;
        row[QStringLiteral("Puvod")] = origin::manual_entry;
        row[QStringLiteral("Datum_Zapisu")] = stamp_.written.dateTime();
        if (udaj_zadan(doc_.vat.dic)) row[QStringLiteral("Dic")] = doc_.vat.dic.trimmed();
        return row;
    }

    void set_units(JournalRow& row, const QString& calc_unit, const QString& nj1, const QString& nj2) const {
        if (je_udaj(calc_unit)) row[QStringLiteral("Kalk_jed")] = cell_integer(calc_unit);
        if (je_udaj(nj1)) row[QStringLiteral("Nj1")] = cell_number(nj1);
        if (je_udaj(nj2)) row[QStringLiteral("Nj2")] = cell_number(nj2);
    }

    void set_partner(JournalRow& row) const {
        row[QStringLiteral("Dod_odb")] = cell_integer(doc_.open_items.partner);
        for (int i = 0; i < 4; ++i)
            row[QStringLiteral("A%1").arg(i + 1)] = doc_.open_items.address[i];
    }

    void set_invoice_dates(JournalRow& row) const {
        row[QStringLiteral("Datum_vystaveni")] = date_or_null(doc_.open_items.issue_date);
        row[QStringLiteral("Datum_splatnosti")] = date_or_null(doc_.open_items.due_date);
    }

    // zapis_udaje_pro_DPH, then the row is posted.
    void post(JournalRow row) {
        const VatPanel& vat = doc_.vat;
        // The empty list marks the first row, so this test must come before the append. A line
        // skipped by the callers does not use up the place: the VAT data go to the next row
        // posted. Without any code even the first row gets the neutral values below.
        if (rows_.isEmpty() && vat.any_code()) {
            row[QStringLiteral("Datum_Zdanitelneho_plneni")] = date_or_null(vat.supply_date);
            row[QStringLiteral("DATUM_PD")] = date_or_null(vat.receipt_date);
            row[QStringLiteral("KH_SEKCE")] = vat.section;
            row[QStringLiteral("KH_PREDMET")] = vat.subject;
            row[QStringLiteral("KH_REZIM")] = vat.regime;
            row[QStringLiteral("KH_POMER")] = vat.ratio;
            row[QStringLiteral("KH_44ZDPH")] = vat.section44;
            static const char* prefixes[3] = {"DPH22", "DPH5", "DPH10"};
            for (int r = 0; r < 3; ++r) {
                const QString p = QLatin1String(prefixes[r]);
                // Only given codes are written, while tax and base go in for all three rates, so
                // an unused rate carries its panel values, such as 0,00.
                if (udaj_zadan(vat.codes[r])) row[p + QStringLiteral("_kod")] = cell_integer(vat.codes[r]);
                row[p + QStringLiteral("_Kcs")] = cell_number(vat.taxes[r]);
                row[p + QStringLiteral("_zaklad")] = cell_number(vat.bases[r]);
            }
            row[QStringLiteral("DPH_Doklad")] = vat.vat_document;
            row[QStringLiteral("Banka")] = vat.bank;
        } else {
            row[QStringLiteral("KH_SEKCE")] = QString();
            row[QStringLiteral("KH_PREDMET")] = 0;
            row[QStringLiteral("KH_REZIM")] = 0;
            row[QStringLiteral("KH_POMER")] = false;
            row[QStringLiteral("KH_44ZDPH")] = false;
        }
        rows_ << row;
    }

    // Moves the list out, so call it once, after the last post.
    QList<JournalRow> take() { return std::move(rows_); }

private:
    const EntryDocument& doc_;
    RowStamp stamp_;
    QList<JournalRow> rows_;
};

QString given_or_zero(const QString& cell) {
    return je_udaj(cell) ? cell : QStringLiteral("0");
}

} // namespace

QList<JournalRow> general_document_rows(const EntryDocument& doc, const EntryRules& rules,
                                        const RowStamp& stamp) {
    RowSink sink(doc, stamp);
    const PostingGrid& g = doc.grid;
    // Asked of the whole grid: a cash line carries the invoice number when a VAT account stands on
    // any line.
    const bool holds_vat_account = je_zadany_ucet_DPH(g, rules);
    for (int line = 1; line <= entry_lines; ++line) {
        // Accounts alone write nothing; a line with only Nj1 or Nj2 is written with amount 0.
        if (!je_udaj(g.at(line, col_amount)) && !je_udaj(g.at(line, col_nj1)) &&
            !je_udaj(g.at(line, col_nj2)))
            continue;
        const double amount = cell_number(given_or_zero(g.at(line, col_amount)));
        // One line gives up to two rows, debit first. An amount of 500 with both accounts filled
        // gives Kcs_MD 500 and Kcs_Dal 0, then 0 and 500; Kcs is 500 in both.
        for (const bool debit : {true, false}) {
            const LineSide s = line_side(g, line, debit);
            if (!je_udaj(s.su)) continue;
            const int su = cell_integer(s.su);
            JournalRow row = sink.start(s.su, s.au, s.st, debit ? amount : 0.0, debit ? 0.0 : amount,
                                        g.at(line, col_text));
            row[QStringLiteral("Kcs")] = amount;
            if (rules.needs_output(su)) row[QStringLiteral("Vykon")] = cell_integer(s.output);
            sink.set_units(row, g.at(line, col_calc_unit), g.at(line, col_nj1), g.at(line, col_nj2));
            // These are the classes for which general_faults demands an invoice number; change
            // both together.
            if (rules.is_open_item(su) || rules.is_vat_related(su) ||
                (rules.is_cash(su) && holds_vat_account))
                row[QStringLiteral("Cfa")] = cell_number(g.at(line, col_invoice));
            if (rules.is_open_item(su)) sink.set_partner(row);
            if (rules.is_invoice_account(su, debit)) sink.set_invoice_dates(row);
            sink.post(row);
        }
    }
    return sink.take();
}

namespace {

// One invoice posting before it becomes a journal row. The brace lists below fill it by position,
// so another QString inserted in the middle would shift values without a compile error.
struct InvoiceRow {
    double debit = 0, credit = 0;
    QString su, au, st, output, calc_unit, nj1, nj2;
    QString invoice;
    QString text;
    bool vat_row = false;
};

// zapis_vetu_o_fakture
void post_invoice_row(RowSink& sink, const InvoiceRow& r, const EntryRules& rules) {
    // Anything up to 0.001 counts as zero, which catches binary remainders. Besides an account, a
    // row needs an amount or a unit; with a unit only, it is posted with zero amounts.
    const bool amounts = std::fabs(r.debit) > 0.001 || std::fabs(r.credit) > 0.001;
    if (!je_udaj(r.su) || !(amounts || je_udaj(r.calc_unit) || je_udaj(r.nj1) || je_udaj(r.nj2))) return;
    const int su = cell_integer(r.su);
    JournalRow row = sink.start(r.su, r.au, r.st, r.debit, r.credit, r.text);
    if (je_udaj(r.output)) row[QStringLiteral("Vykon")] = cell_integer(r.output);
    sink.set_units(row, r.calc_unit, r.nj1, r.nj2);
    if (rules.is_open_item(su) || r.vat_row) row[QStringLiteral("Cfa")] = cell_number(r.invoice);
    if (rules.is_open_item(su)) sink.set_partner(row);
    // Dates go to customer debits and supplier credits, so the row clearing an advance on the
    // partner account gets none. The absolute value lets negative amounts qualify too.
    if ((rules.is_customer(su) && std::fabs(r.debit) > 0.001) ||
        (rules.is_supplier(su) && std::fabs(r.credit) > 0.001))
        sink.set_invoice_dates(row);
    row[QStringLiteral("Kcs")] = std::fabs(r.credit) > 0 ? r.credit : r.debit;
    sink.post(row);
}

} // namespace

QList<JournalRow> invoice_document_rows(const EntryDocument& doc, const EntryRules& rules,
                                        const RowStamp& stamp) {
    RowSink sink(doc, stamp);
    const InvoicePage& inv = doc.invoice;
    const bool issued = doc.kind == DocumentKind::Issued;
    // Received: partner on the credit side, the rest debited; issued: the reverse.
    const auto rows_side = [&](double partner_side, double other_side, InvoiceRow r) {
        // With partner_side 1210 and other_side 0, a received invoice gets credit 1210 and an
        // issued one debit 1210.
        r.debit = issued ? partner_side : other_side;
        r.credit = issued ? other_side : partner_side;
        return r;
    };
    const QString& number = inv.invoice_number;
    // The partner is posted with the invoice plus its advances, and each advance is cleared
    // against it below. Received, 1000 to pay and an advance of 200: partner credit 1200, partner
    // debit 200, advance account credit 200, so the partner account ends at 1000.
    AmountSum partner_amount;
    partner_amount.add(jsou_koruny(inv.final_amount) ? cell_number(inv.final_amount) : 0.0);
    for (int i = 1; i <= advance_lines; ++i)
        if (je_udaj(inv.advances[i].amount) && je_udaj(inv.advances[i].su))
            partner_amount.add(cell_number(inv.advances[i].amount));
    const double p = round_decimal(partner_amount.value(), 2);  // typed amounts: to the haller

    const InvoiceRow partner{0,      0,  inv.partner_su, inv.partner_au, inv.partner_st, {}, {}, {}, {},
                             number, {}, false};
    // Posted first so that the VAT data land on the partner row, unless that row is skipped for
    // want of an account or amount.
    InvoiceRow first = partner;
    first.text = inv.distribution[1].text;
    post_invoice_row(sink, rows_side(p, 0, first), rules);

    for (int r = 0; r < 3; ++r) {
        if (!jsou_koruny(inv.taxes[r])) continue;
        InvoiceRow tax;
        tax.su = QString::number(rules.control.vat_account);
        // The rate itself is the analytic account: 21 gives Au 21. A fraction would be rounded
        // away here, so invoice_faults refuses such rates.
        tax.au = QString::number(static_cast<int>(std::lround(rules.rate(r))));
        tax.invoice = number;
        tax.text = QStringLiteral("DPH-fa č.") + number;
        tax.vat_row = true;
        post_invoice_row(sink, rows_side(0, cell_number(inv.taxes[r]), tax), rules);
    }
    for (int i = 1; i <= advance_lines; ++i) {
        const AdvanceLine& a = inv.advances[i];
        // Must stay the same filter as for partner_amount above, or the partner row and the
        // clearing rows would no longer cancel out.
        if (!je_udaj(a.amount) || !je_udaj(a.su)) continue;
        const double x = cell_number(a.amount);
        InvoiceRow cleared = partner;
        cleared.text = QStringLiteral("zúčtovaná záloha");
        post_invoice_row(sink, rows_side(0, x, cleared), rules);
        // Carries the advance's own invoice number, while the clearing row before it carries the
        // number of this invoice.
        InvoiceRow advance{0, 0, a.su, a.au, a.st, {}, {}, {}, {}, a.invoice, cleared.text, false};
        post_invoice_row(sink, rows_side(x, 0, advance), rules);
    }
    for (int i = 1; i <= entry_lines; ++i) {
        const DistributionLine& d = inv.distribution[i];
        InvoiceRow line{0, 0, d.su, d.au, d.st, d.output, d.calc_unit, d.nj1, d.nj2, {}, d.text, false};
        post_invoice_row(sink, rows_side(0, jsou_koruny(d.amount) ? cell_number(d.amount) : 0.0, line),
                         rules);
    }
    return sink.take();
}

// The kind alone decides, so data left in the grid of an invoice, or on the invoice page of a
// general document, write no rows.
QList<JournalRow> document_rows(const EntryDocument& doc, const EntryRules& rules, const RowStamp& stamp) {
    return doc.is_invoice() ? invoice_document_rows(doc, rules, stamp)
                            : general_document_rows(doc, rules, stamp);
}

} // namespace morvel::ledger
