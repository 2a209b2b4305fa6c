/*
 * Prints the chosen unsettled invoices in groups: a heading per direction, inside it a heading per
 * due-date band, the invoices, the band's total and finally the direction's total.
 * ageing_print_lines walks the list once with one index shared by three nested loops, so the items
 * must arrive sorted by direction and then band, as marked_ageing_items returns them.
 * ageing_report gives the matching report, built on the same columns.
 */
#include "ledger/core/saldo/ageing_print.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/days_overdue.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"

namespace morvel::ledger {

namespace {

// The keys tie the cells in ageing_print_lines to their columns; a renamed key has to change in
// both places.
QList<SaldoColumn> columns() {
    return {{QStringLiteral("partner"), QStringLiteral("dodavatel"), QStringLiteral("odběratel"), 0, 16, true},
            {QStringLiteral("cfa"), QStringLiteral("číslo"), QStringLiteral("faktury"), 18, 24, true},
            {QStringLiteral("a1"), QStringLiteral("a d r e s a"), QString(), 45, 44},
            {QStringLiteral("a4"), QString(), QString(), 90, 30},
            {QStringLiteral("splatnost"), QStringLiteral("datum"), QStringLiteral("splatnosti"), 122, 20},
            {QStringLiteral("zbyva"), QStringLiteral("zbývá"), QStringLiteral("uhradit"), 143, 28, true},
            {QStringLiteral("dny"), QStringLiteral("dny"), QStringLiteral("prodlení"), 173, 17, true}};
}

QString direction_text(bool received) {
    return received ? QStringLiteral("FAKTURY PŘIJATÉ") : QStringLiteral("FAKTURY VYSTAVENÉ");
}

} // namespace

report::Report ageing_report() {
    SaldoReportLayout layout;
    // A group's total names its longest band ("po lhůtě nad 18 do 24 měsíců") left of the amount column.
    layout.label_width = 140;
    return saldo_lines_report(QStringLiteral("rekapitulace saldokonta podle lhůty splatnosti"),
                              QStringLiteral("rekapitulace saldokonta podle lhůty splatnosti"), columns(), layout);
}

SaldoPrintLines ageing_print_lines(const QList<AgeingItem>& items) {
    SaldoPrintLines lines(columns());
    qsizetype i = 0;
    while (i < items.size()) {
        const bool received = items[i].received;
        lines.add({{QStringLiteral("popis"), direction_text(received)}});
        AmountSum direction;
        // Each loop starts on an item that meets its own condition, so every pass moves the index
        // on and the walk ends. Unsorted items would repeat a band's heading and split its total.
        while (i < items.size() && items[i].received == received) {
            const int band = items[i].band;
            lines.add({{QStringLiteral("popis"), band_print_caption(band)}});
            AmountSum total;
            for (; i < items.size() && items[i].received == received && items[i].band == band; ++i) {
                const AgeingItem& a = items[i];
                total.add(a.remaining);
                // Of the four address lines the first and the fourth are printed. A count of 0
                // days, meaning not due or no due date, shows as "..".
                lines.add({{QStringLiteral("partner"), QString::number(a.partner)},
                           {QStringLiteral("cfa"), shortest_decimal_text(a.cfa)},
                           {QStringLiteral("a1"), a.address[0]},
                           {QStringLiteral("a4"), a.address[3]},
                           {QStringLiteral("splatnost"), date_or_dots(a.due)},
                           {QStringLiteral("zbyva"), amount_text(a.remaining)},
                           {QStringLiteral("dny"), a.days == 0 ? QStringLiteral("..") : QString::number(a.days)}});
            }
            lines.add({{QStringLiteral("popis"), QStringLiteral("skupina \"%1\" celkem:").arg(band_print_caption(band))},
                       {QStringLiteral("zbyva"), amount_text(total.value())}});
            // The direction adds up the band totals: bands of 600 and -150 give 450.
            direction.add(total.value());
        }
        lines.add({{QStringLiteral("popis"), direction_text(received) + QStringLiteral(" CELKEM:")},
                   {QStringLiteral("zbyva"), amount_text(direction.value())}});
    }
    return lines;
}

} // namespace morvel::ledger
