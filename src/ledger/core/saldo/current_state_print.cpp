/*
 * Lays out the current state of the saldokonto as print lines, in nested groups of direction,
 * partner and invoice. current_state_lines walks the sorted rows once with a single index shared
 * by all the loops, and each inner loop repeats the conditions of the outer ones so that it stops
 * where any outer group ends. Sums pass upwards: rows are added to their partner, and a finished
 * partner to its direction. The rows must already be sorted by these three keys, or a group would
 * be printed in several pieces. The report and the lines take their columns from the same
 * function, so the field names used in the cells match.
 */
#include "ledger/core/saldo/current_state_print.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/days_overdue.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

// The day is part of the heading of the overdue column, so the report and its lines must be given
// the same day.
QList<SaldoColumn> columns(DateValue day) {
    return {{QStringLiteral("pv"), QStringLiteral("přijatá/"), QStringLiteral("vydaná"), 0, 14},
            {QStringLiteral("partner"), QStringLiteral("dodavatel/"), QStringLiteral("odběratel"), 15, 17, true},
            {QStringLiteral("cfa"), QStringLiteral("číslo"), QStringLiteral("faktury"), 33, 24, true},
            {QStringLiteral("kcs"), QStringLiteral("fakturováno/"), QStringLiteral("zaplaceno"), 58, 26, true},
            {QStringLiteral("fapl"), QString(), QString(), 86, 7},
            {QStringLiteral("datum"), QStringLiteral("FA:  vystavena"), QStringLiteral("PL: zaplacena"), 93, 22},
            {QStringLiteral("splatnost"), QStringLiteral("datum"), QStringLiteral("splatnosti"), 116, 20},
            {QStringLiteral("dny"), QStringLiteral("dny prodlení"), QStringLiteral("k ") + day.toText(), 137, 22,
             true},
            {QStringLiteral("ucet"), QStringLiteral("SU / AU"), QString(), 165, 25},
            // A small partner's address, under its invoice where the dates and days stand empty.
            {QStringLiteral("adresa"), QString(), QString(), 93, 66}};
}

QString number(double cfa) {
    return shortest_decimal_text(cfa);
}

// SU 321 with AU 5 gives "321/005", and with AU 0 "321 ...".
QString account(const SaldoRow& r) {
    return QString::number(r.su) + (r.au == 0 ? QStringLiteral(" ...") : QLatin1Char('/') + zero_pad(r.au, 3));
}

// Invoiced and paid totals of one group, used for a partner as well as for a whole direction.
struct Sums {
    AmountSum invoiced, paid;
    void add(const SaldoRow& r) {
        invoiced.add(r.invoiced());
        paid.add(r.paid());
    }
    void add(const Sums& s) {
        invoiced.add(s.invoiced.value());
        paid.add(s.paid.value());
    }
    // The remainder is worked out from the two totals when the line is made, so the three printed
    // amounts agree: 1000 invoiced and 400 paid leave 600. It goes below zero when more was paid
    // than invoiced.
    QVariantHash cells(const QString& label) const {
        const double i = invoiced.value(), p = paid.value();
        return {{QStringLiteral("popis"), label},
                {QStringLiteral("popis_vpravo"), QStringLiteral("fakturováno %1   uhrazeno %2   zbývá uhradit %3")
                                                     .arg(amount_text(i), amount_text(p), amount_text(sum_amounts({i, -p})))}};
    }
};

// Partner 0 collects the small partners, who have no number of their own to print, so the label
// names them as a group. Any row of the partner will do as the argument, since only its direction
// and number are read.
QString partner_total_label(const SaldoRow& r) {
    if (r.partner == 0)
        return r.received ? QStringLiteral("DROBNÍ  DODAVATELÉ  CELKEM:") : QStringLiteral("DROBNÍ  ODBĚRATELÉ  CELKEM:");
    return (r.received ? QStringLiteral("DODAVATEL  %1  CELKEM:") : QStringLiteral("ODBĚRATEL  %1  CELKEM:"))
        .arg(r.partner);
}

} // namespace

QString current_state_title(DateValue day) {
    return QStringLiteral("AKTUÁLNÍ  STAV  SALDOKONTA  K  ") + day.toText();
}

report::Report current_state_report(DateValue day) {
    return saldo_lines_report(QStringLiteral("saldokonto aktuální stav"), QStringLiteral("saldokonto aktuální stav"),
                              columns(day), false);
}

// Empty rows give no lines at all, not even a heading. Switching `itemised` changes which lines
// are printed but not the sums.
SaldoPrintLines current_state_lines(const std::vector<SaldoRow>& rows, const PartnerAddresses& addresses,
                                    DateValue day, bool itemised) {
    SaldoPrintLines lines(columns(day));
    size_t i = 0;
    while (i < rows.size()) {
        const bool received = rows[i].received;
        const QString heading = received ? QStringLiteral("FAKTURY  PŘIJATÉ") : QStringLiteral("FAKTURY  VYDANÉ");
        lines.add({{QStringLiteral("popis"), heading}, {QStringLiteral("popis_vpravo"), heading}});
        Sums direction;
        while (i < rows.size() && rows[i].received == received) {
            // Kept as the partner's sample row: it supplies the group key, the fallback address
            // and the label of the total after the index has moved on.
            const SaldoRow& first = rows[i];
            // Partner 0 gets no heading or address here, because its rows can belong to different
            // people; their addresses are printed under the single rows below.
            if (first.partner != 0) {
                lines.add({{QStringLiteral("popis"), (received ? QStringLiteral("DODAVATEL  %1:")
                                                               : QStringLiteral("ODBĚRATEL  %1:"))
                                                         .arg(first.partner)}});
                // The address list is asked first; a partner missing from it gets the address
                // stored in its first row.
                const PartnerAddress* a = addresses.find(first.partner);
                for (int k = 0; k < 4; ++k)
                    lines.add({{QStringLiteral("popis"), a ? a->lines[k] : first.address[k]}});
            }
            Sums partner;
            while (i < rows.size() && rows[i].received == received && rows[i].partner == first.partner) {
                const double cfa = rows[i].cfa;
                AmountSum balance;
                int count = 0;
                // The invoice number is compared exactly, so the rows of one invoice must carry
                // the identical value to share a total.
                for (; i < rows.size() && rows[i].received == received && rows[i].partner == first.partner &&
                       rows[i].cfa == cfa;
                     ++i) {
                    const SaldoRow& r = rows[i];
                    // All sums come before the `continue` below, otherwise the totals-only print
                    // would show zeros.
                    partner.add(r);
                    balance.add(r.invoiced() - r.paid());
                    ++count;
                    if (!itemised) continue;
                    // An invoice row shows its issue date, due date and days overdue. A payment
                    // row shows the posting date, dots for the due date and an empty days cell.
                    lines.add({{QStringLiteral("pv"), r.direction()},
                               {QStringLiteral("partner"), QString::number(r.partner)},
                               {QStringLiteral("cfa"), number(r.cfa)},
                               {QStringLiteral("kcs"), amount_text(r.amount)},
                               {QStringLiteral("fapl"), r.row_type()},
                               {QStringLiteral("datum"), (r.invoice ? r.issued : r.posted).toText()},
                               {QStringLiteral("splatnost"), r.invoice ? date_or_dots(r.due) : QStringLiteral("...")},
                               {QStringLiteral("dny"), r.invoice ? days_overdue_text(r.due, day) : QString()},
                               {QStringLiteral("ucet"), account(r)}});
                    // Only the filled address lines are printed, each as a line of its own.
                    if (r.partner == 0)
                        for (int k = 0; k < 4; ++k)
                            if (!r.address[k].isEmpty()) lines.add({{QStringLiteral("adresa"), r.address[k]}});
                }
                // In the itemised print an invoice with one row needs no total, as it would repeat
                // that row's amount. Without the items this line is the only trace of the invoice,
                // so it is always printed.
                if (!itemised || count > 1)
                    lines.add({{QStringLiteral("popis"), QStringLiteral("faktura %1 celkem:").arg(number(cfa))},
                               {QStringLiteral("popis_vpravo"),
                                amount_text(balance.value()) + QStringLiteral("  zbývá uhradit")}});
            }
            lines.add(partner.cells(partner_total_label(first)));
            // Added once the partner's rows are all read; any earlier and the direction would miss
            // part of them.
            direction.add(partner);
        }
        lines.add(direction.cells(received ? QStringLiteral("FAKTURY PŘIJATÉ CELKEM:")
                                           : QStringLiteral("FAKTURY VYDANÉ CELKEM:")));
    }
    return lines;
}

} // namespace morvel::ledger
