/*
 * Holds the parts that the fixed stock prints share: the line store, the page frame, the closing
 * texts and the data sources. A report starts with stock_print_frame, adds its own bands and
 * finishes with add_stock_print_end, while PrintLines collects the data under the same field
 * names. stock_print_sources then joins lines, firm and header texts for printing.
 */
#include "stock/core/prints/print_frame.h"

#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/grouped_number.h"
#include "shared/core/decimal_rounding.h"

namespace morvel::stock {

PrintLines::PrintLines(QStringList fields)
    : fields_(std::move(fields)), data_(std::make_shared<report::MemoryDataset>(fields_)) {}

void PrintLines::add(const QVariantHash& cells) {
    QVariantList row(fields_.size());
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const qsizetype at = fields_.indexOf(it.key());
        // An unknown key is a programming error: it stops a debug build, and otherwise the value
        // is dropped.
        Q_ASSERT(at >= 0);
        if (at >= 0) row[at] = it.value();
    }
    data_->add_row(row);
}

QVariant PrintLines::cell(int line, const QString& field) const {
    return data_->row(line).value(fields_.indexOf(field));
}

report::ReportBuilder stock_print_frame(const QString& name, const QString& title, bool landscape, double& width) {
    report::ReportBuilder b(name, title);
    if (landscape) b.landscape();
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.master(print_lines_dataset).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "nadpis", "rekonstrukce"}) b.variable(QLatin1String(v));
    // The printable width in mm of an A4 page with 10 mm margins: 297 - 20 or 210 - 20.
    width = landscape ? 277 : 190;
    b.title(32);
    ledger::add_firm_print_header(b, QStringLiteral("rok"), width - 50);
    b.field(QStringLiteral("nadpis"), 0, 21, width, 6).size(11).bold().center();
    b.field(QStringLiteral("rekonstrukce"), 0, 27, width, 5).center();
    return b;
}

void add_stock_print_end(report::ReportBuilder& b, double width, double y, const QString& page_caption) {
    // Goes into the band that is open, so the caller must still be in its summary band; the next
    // statement opens the page footer.
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, y, width, 5).center();
    b.page_footer(6).field(QLatin1Char('\'') + (page_caption.isEmpty() ? QStringLiteral("Konec stránky: ") : page_caption) +
                               QStringLiteral("' + PAGE"),
                           width - 60, 1, 60, 5)
        .right();
}

report::DataSources stock_print_sources(const PrintLines& lines, const ledger::FirmSetup& firm, int year,
                                        const QVariantHash& texts, const QDateTime& printed) {
    report::DataSources sources;
    sources.add(print_lines_dataset, lines.dataset()).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    sources.set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("HH:mm")))
        .set(QStringLiteral("rok"), year)
        .set(QStringLiteral("rekonstrukce"), QString());
    for (const QVariantHash* values : {&lines.variables, &texts})
        for (auto it = values->begin(); it != values->end(); ++it) sources.set(it.key(), it.value());
    return sources;
}

QString decimal_text(double x) {
    return grouped_number(shortest_decimal_text(x));
}

} // namespace morvel::stock
