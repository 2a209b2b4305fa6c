/*
 * Lists the open invoices of each partner with what remains to be paid, followed by totals per
 * direction and a net amount. debts_list_lines walks the sorted rows once with one index, through
 * nested loops for partner, direction and invoice. Each invoice is first summed from all its rows,
 * then dropped if settled or added to its direction, and the direction totals feed the partner's
 * net. The rows must come sorted by partner, then direction, then invoice number; here the partner
 * is the outermost group, so both directions of one partner stand together.
 */
#include "ledger/core/saldo/debts_list_print.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/days_overdue.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>
#include <utility>

namespace morvel::ledger {

namespace {

// Invoiced and paid amounts closer than this count as equal, so rounding noise in the doubles does
// not keep a settled invoice on the list.
constexpr double kTolerance = 0.001;

// The remainder column also names the field zbyva_barva, which the invoice lines fill with a
// colour or leave empty.
QList<SaldoColumn> columns() {
    return {{QStringLiteral("partner"), QStringLiteral("dodavatel/"), QStringLiteral("odběratel"), 0, 16, true},
            {QStringLiteral("cfa"), QStringLiteral("číslo"), QStringLiteral("faktury"), 17, 22, true},
            {QStringLiteral("vystaveno"), QStringLiteral("datum"), QStringLiteral("vystavení"), 41, 18},
            {QStringLiteral("splatnost"), QStringLiteral("datum"), QStringLiteral("splatnosti"), 60, 18},
            {QStringLiteral("fakturovano"), QStringLiteral("fakturováno"), QStringLiteral("Kč"), 79, 25, true},
            {QStringLiteral("uhrazeno"), QStringLiteral("uhrazeno"), QStringLiteral("Kč"), 105, 25, true},
            {QStringLiteral("zbyva"), QStringLiteral("zbývá"), QStringLiteral("uhradit Kč"), 131, 25, true, false,
             QStringLiteral("zbyva_barva")},
            {QStringLiteral("dny"), QStringLiteral("dny"), QStringLiteral("prodl."), 157, 13, true},
            {QStringLiteral("pv"), QStringLiteral("přijatá/"), QStringLiteral("vydaná"), 172, 18}};
}

QString amount_or_dots(double x) {
    return amount_or(x, QStringLiteral("..."));
}

// One invoice as the list sums it: the first invoice row's dates, invoiced and paid.
struct Invoice {
    // Stays false for payments without an invoice; the dates are then unset and the line prints
    // other marks in their place.
    bool has_invoice_row = false;
    DateValue issued, due;
    AmountSum invoiced, paid;
};

} // namespace

// Both leaves the switch and takes the title after it, so the function returns a text on every
// path.
QString debts_list_title(Directions directions, DateValue day) {
    switch (directions) {
    case Directions::ReceivedOnly: return QStringLiteral("SOUPIS  DLUHŮ  k  ") + day.toText();
    case Directions::IssuedOnly: return QStringLiteral("SOUPIS  POHLEDÁVEK  k  ") + day.toText();
    case Directions::Both: break;
    }
    return QStringLiteral("SOUPIS  DLUHŮ  A  POHLEDÁVEK  k  ") + day.toText();
}

// A negative su means no account was chosen. A chosen SU without an AU prints 0 in its place, as
// in "311 / 0".
QString debts_list_account_note(const SaldoLimits& l) {
    if (l.su < 0) return {};
    return QStringLiteral("( zahrnuje pouze účet %1 / %2 )").arg(l.su).arg(l.au < 0 ? 0 : l.au);
}

report::Report debts_list_report() {
    return saldo_lines_report(QStringLiteral("soupis pohledávek a dluhů"), QStringLiteral("soupis pohledávek a dluhů"),
                              columns(), false);
}

SaldoPrintLines debts_list_lines(const std::vector<SaldoRow>& rows, const PartnerAddresses& addresses, DateValue day,
                                 bool itemised) {
    SaldoPrintLines lines(columns());
    size_t i = 0;
    while (i < rows.size()) {
        const int partner = rows[i].partner;
        lines.add({{QStringLiteral("popis_vpravo"), QString::number(partner)}});
        // Starts from the partner's first row and is replaced by fixed texts for partner 0, or by
        // the address list where the partner is found in it.
        std::array<QString, 4> address = rows[i].address;
        if (partner == 0)
            address = {QString(), QStringLiteral("    drobní"), QStringLiteral("odběratelé"), QString()};
        else if (const PartnerAddress* a = addresses.find(partner))
            address = a->lines;
        for (const QString& line : address) lines.add({{QStringLiteral("popis"), line}});
        lines.add({{QStringLiteral("popis"), QStringLiteral("ředitel:                 ekonom:                 telefon:")}});
        // The net and the three flags below belong to one partner and must start afresh for each.
        AmountSum net;
        bool printed_received = false, printed_issued = false;
        bool first_invoice = true;
        while (i < rows.size() && rows[i].partner == partner) {
            const bool received = rows[i].received;
            AmountSum dir_invoiced, dir_paid;
            int printed = 0;
            while (i < rows.size() && rows[i].partner == partner && rows[i].received == received) {
                const double cfa = rows[i].cfa;
                Invoice inv;
                for (; i < rows.size() && rows[i].partner == partner && rows[i].received == received &&
                       rows[i].cfa == cfa;
                     ++i) {
                    const SaldoRow& r = rows[i];
                    if (r.invoice) {
                        // An invoice may have several invoice rows: their amounts are added up,
                        // but the dates stay those of the first one.
                        if (!inv.has_invoice_row) {
                            inv.issued = r.issued;
                            inv.due = r.due;
                        }
                        inv.has_invoice_row = true;
                        inv.invoiced.add(r.invoiced());
                    } else {
                        inv.paid.add(r.paid());
                    }
                }
                // By now the index stands on the first row after this invoice, which the test for
                // a partner's only invoice relies on. The exchange is on the left of && so that it
                // runs for each invoice, settled ones too: a partner with one settled and one open
                // invoice therefore gets no red amount.
                const double invoiced = inv.invoiced.value(), paid = inv.paid.value();
                // The partner's only invoice: its remainder is the whole of what the partner owes.
                const bool only_invoice = std::exchange(first_invoice, false) &&
                                          (i == rows.size() || rows[i].partner != partner);
                // A settled invoice leaves no line and adds nothing to the totals, so these cover
                // open invoices only. Overpaid ones stay: 100 invoiced and 120 paid print a
                // remainder of -20.
                if (std::fabs(invoiced - paid) <= kTolerance) continue;
                dir_invoiced.add(invoiced);
                dir_paid.add(paid);
                // Counted before the `itemised` test, because the totals below depend on the
                // number of open invoices even when their lines are not printed.
                ++printed;
                (received ? printed_received : printed_issued) = true;
                if (!itemised) continue;
                // Three dots in the date columns mean there is no invoice row, two dots an invoice
                // row without that date. The days column shows a question mark in the first case,
                // since nothing can be counted.
                lines.add({{QStringLiteral("partner"), QString::number(partner)},
                           {QStringLiteral("cfa"), shortest_decimal_text(cfa)},
                           {QStringLiteral("vystaveno"),
                            inv.has_invoice_row ? date_or_dots(inv.issued) : QStringLiteral("...")},
                           {QStringLiteral("splatnost"), inv.has_invoice_row ? date_or_dots(inv.due) : QStringLiteral("...")},
                           {QStringLiteral("fakturovano"), amount_or_dots(invoiced)},
                           {QStringLiteral("uhrazeno"), amount_or_dots(paid)},
                           {QStringLiteral("zbyva"), amount_text(sum_amounts({invoiced, -paid}))},
                           {QStringLiteral("zbyva_barva"), only_invoice ? QStringLiteral("red") : QString()},
                           {QStringLiteral("dny"),
                            inv.has_invoice_row ? days_overdue_text(inv.due, day) : QStringLiteral("?  ")},
                           {QStringLiteral("pv"), received ? QStringLiteral("PŘ") : QStringLiteral("VYD")}});
            }
            const double di = dir_invoiced.value(), dp = dir_paid.value();
            // Debts to suppliers count as plus and claims on customers as minus: 500 left to pay
            // and 300 left to receive give 500 - 300 = 200. A negative net means the partner owes
            // more than it is owed.
            net.add(received ? di - dp : dp - di);
            // In the itemised list a single open invoice already shows the same amounts, so the
            // total appears only from two upwards.
            if (!itemised || printed > 1)
                lines.add({{QStringLiteral("popis"), received ? QStringLiteral("celkem máme platit :")
                                                               : QStringLiteral("celkem máme dostat :")},
                           {QStringLiteral("fakturovano"), amount_text(di)},
                           {QStringLiteral("uhrazeno"), amount_text(dp)},
                           {QStringLiteral("zbyva"), amount_text(sum_amounts({di, -dp}))}});
        }
        // The net is printed only if each direction had an open invoice; with one direction it
        // would just repeat that total.
        if (printed_received && printed_issued)
            lines.add({{QStringLiteral("popis"), QStringLiteral("Celkem za dodavatele - odběratele")},
                       {QStringLiteral("zbyva"), amount_text(net.value())}});
    }
    return lines;
}

} // namespace morvel::ledger
