/*
 * Lays out the printed list of VAT differences and prepares the data that fills it. The layout
 * refers to dataset columns and variables by name alone, so the two functions must use the same
 * names. The bases go to the print as numbers and are formatted there, while the differences are
 * turned into text beforehand so that a missing one can show as dots.
 */
#include "ledger/core/vat/vat_differences_report.h"

#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/grouped_number.h"
#include "platform/report/report_builder.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel::ledger {

namespace {

constexpr double kKind = 0, kMonth = 16, kDocument = 30, kBases = 52, kDiffs = 127, kAmount = 25, kDiff = 21;

QString difference_text(double d) {
    if (std::fabs(d) <= 0.001) return QStringLiteral("...   ");
    // The sign is dropped, so 5 and -5 print alike: the list shows the size of a gap, not its
    // direction.
    return grouped_number(fixed_decimal_text(std::fabs(d), 2));
}

// A document with VAT booked but no purchase or sale row keeps the kind Neither and prints as
// question marks.
QString kind_text(int kind) {
    if (kind == VatDifference::Purchase) return QStringLiteral("nákup");
    if (kind == VatDifference::Sale) return QStringLiteral("prodej");
    return QStringLiteral("???");
}

} // namespace

QString vat_tolerance_line(double tolerance, const QString& text) {
    if (std::fabs(tolerance) <= 0.001) return QStringLiteral("( pro všechny diference )");
    // The text goes in as typed, so a tolerance of 9,99 keeps its comma.
    return QStringLiteral("( pro diference větší než %1 )").arg(text.trimmed());
}

report::Report vat_differences_report() {
    report::ReportBuilder b(QStringLiteral("TForm102"), QStringLiteral("diference u DPH"));
    b.master(QStringLiteral("diference")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "roro", "tolerance"}) b.variable(QString::fromLatin1(v));

    b.title(36);
    add_firm_print_header(b, QStringLiteral("roro"));
    b.text(QStringLiteral("ZJIŠTĚNÉ  ROZDÍLY  PŘI  ÚČTOVÁNÍ  DPH"), 0, 22, 190, 7).size(12).bold().center();
    b.field(QStringLiteral("tolerance"), 0, 29, 190, 5).center();

    b.column_header(12);
    // Each heading has two lines of text; the difference columns leave the upper one empty because
    // a shared heading is set across them further down.
    const struct {
        double x, w;
        const char *top, *bottom;
    } headings[] = {{kKind, 16, "nákup /", "prodej"},
                    {kMonth, 14, "", "měsíc"},
                    {kDocument, 22, "účetní", "doklad"},
                    {kBases, kAmount, "základ", "zúčtovaný"},
                    {kBases + kAmount, kAmount, "základ", "vypočtený"},
                    {kBases + 2 * kAmount, kAmount, "základ", "z panelu DPH"},
                    {kDiffs, kDiff, "", "1 - 2"},
                    {kDiffs + kDiff, kDiff, "", "2 - 3"},
                    {kDiffs + 2 * kDiff, kDiff, "", "1 - 3"}};
    for (const auto& h : headings) {
        b.text(QString::fromUtf8(h.top), h.x, 0, h.w, 5).right();
        b.text(QString::fromUtf8(h.bottom), h.x, 5, h.w, 5).right();
    }
    b.text(QStringLiteral("r o z d í l y"), kDiffs, 0, 3 * kDiff, 5).center();
    b.line(0, 11, 190, 11);

    b.detail(5);
    b.field(QStringLiteral("druh"), kKind, 0, 16, 5);
    b.field(QStringLiteral("mesic"), kMonth, 0, 14, 5).right();
    b.field(QStringLiteral("doklad"), kDocument, 0, 22, 5).right();
    // These must name dataset columns in the order of the headings: booked, computed, panel.
    const char* bases[] = {"zuctovany", "vypocteny", "panel"};
    for (int i = 0; i < 3; ++i)
        b.field(QString::fromLatin1(bases[i]), kBases + i * kAmount, 0, kAmount, 5).right().format(QStringLiteral("# ##0.00"));
    const char* diffs[] = {"rozdil12", "rozdil23", "rozdil13"};
    // No number format here, since these values are already text.
    for (int i = 0; i < 3; ++i) b.field(QString::fromLatin1(diffs[i]), kDiffs + i * kDiff, 0, kDiff, 5).right();

    b.summary(10);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 3, 190, 5).center();
    b.page_footer(7);
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), 0, 1, 190, 5).right();
    return b.build();
}

report::DataSources vat_differences_sources(const QList<VatDifference>& differences, const FirmSetup& firm, int year,
                                            const QString& tolerance_line, const QDateTime& printed) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{"druh", "mesic", "doklad", "zuctovany", "vypocteny",
                                                                    "panel", "rozdil12", "rozdil23", "rozdil13"});
    // The 1, 2 and 3 in the headings are booked, computed and panel. Bases of 1000, 990 and 1000
    // give gaps of 10 and 10, and dots in the last column.
    for (const VatDifference& d : differences)
        rows->add_row({kind_text(d.kind), d.month, d.document, d.booked, d.computed, d.panel,
                       difference_text(d.booked - d.computed), difference_text(d.computed - d.panel),
                       difference_text(d.booked - d.panel)});
    report::DataSources sources;
    sources.add(QStringLiteral("diference"), rows).add(QStringLiteral("firma"), firm_print_dataset(firm));
    sources.set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("hh:mm:ss")))
        .set(QStringLiteral("roro"), year)
        .set(QStringLiteral("tolerance"), tolerance_line);
    return sources;
}

} // namespace morvel::ledger
