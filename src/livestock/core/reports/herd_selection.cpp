/*
 * Reads the text edits of a herd report into a category and stable selection, words that selection
 * for the print, and lays out the title and closing lines the herd reports share. The head and the
 * end write into whichever band the builder has open, so a report opens its page header before the
 * one and its summary before the other.
 */
#include "livestock/core/reports/herd_selection.h"

#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel::livestock {

HerdSelection herd_selection(const QString& from, const QString& to, const QString& stable, int first) {
    HerdSelection s;
    // Blank edits keep the defaults set here; other text goes through toInt, which gives 0 for
    // whatever is not a number.
    s.from = first;
    if (!from.trimmed().isEmpty()) s.from = from.trimmed().toInt();
    if (!to.trimmed().isEmpty()) s.to = to.trimmed().toInt();
    if (!stable.trimmed().isEmpty()) s.stable = stable.trimmed().toInt();
    return s;
}

QString selection_text(const HerdSelection& selection, int first, const QString& prefix) {
    QString text = prefix;
    if (selection.from != first || selection.to != 999)
        text += QStringLiteral("kategorie: %1 - %2,  ").arg(selection.from).arg(selection.to);
    if (!selection.all_stables()) text += QStringLiteral("stáj: %1,  ").arg(selection.stable);
    if (text.isEmpty()) return QStringLiteral("bez omezení");
    // Each part, the prefix included, has to end in a comma and two spaces, because exactly these
    // three characters are cut from the end.
    text.chop(3);
    return QStringLiteral("OMEZENÍ: ") + text;
}

report::PageSetup herd_page(double width, double height) {
    report::PageSetup page;
    page.width = width;
    page.height = height;
    page.paper = report::PaperSize::Custom;
    return page;
}

void herd_report_head(report::ReportBuilder& b, const LivestockPrintHead& head, double width, const QString& heading,
                      const QString& second_line) {
    b.text(head.firm.adr1, 0, 0, 100, 5).bold();
    b.text(head.firm.adr2, 0, 5, 100, 5);
    b.text(head.firm.adr3, 0, 10, 100, 5);
    b.text(QStringLiteral("IČ ") + head.firm.ico, 0, 15, 100, 5);
    b.text(QStringLiteral("Datum: ") + head.printed.date().toString(QStringLiteral("d.M.yyyy")), width - 50, 0, 50, 5).right();
    b.text(QStringLiteral("Čas: ") + head.printed.time().toString(QStringLiteral("HH:mm")), width - 50, 5, 50, 5).right();
    b.text(QStringLiteral("Rok: %1").arg(head.year), width - 50, 10, 50, 5).right();
    b.text(heading, 0, 20, width, 7).center().bold().size(11);
    b.text(second_line, 0, 27, width, 5).center();
}

void herd_report_end(report::ReportBuilder& b, double width, double summary_height) {
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, summary_height - 6, width, 5).center();
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), width - 60, 1, 60, 5).right();
}

double herd_price(double value, double divisor) {
    // A divisor within 0.001 of zero gives the price 0 instead of a division. Otherwise 1 / 8 =
    // 0.125 gives 0.12.
    if (std::fabs(divisor) <= 0.001) return 0;
    return round_decimal(value / divisor, 2, DecimalRounding::HalfEven);
}

} // namespace morvel::livestock
