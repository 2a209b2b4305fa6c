#include "ledger/core/books/book_report_frame.h"

#include "platform/report/dataset.h"

namespace morvel::ledger {

void add_book_title(report::ReportBuilder& b, double width) {
    for (const char* v : {"titulek", "obdobi_tisku", "datum_tisku", "cas_tisku", "roro"}) b.variable(QString::fromLatin1(v));
    b.uses(QStringLiteral("firma"));
    b.title(33);
    b.field(QStringLiteral("firma.ADR1"), 0, 0, 80, 5).bold();
    b.field(QStringLiteral("firma.ADR2"), 0, 5, 80, 5);
    b.field(QStringLiteral("firma.ADR3"), 0, 10, 80, 5);
    b.field(QStringLiteral("'IČ ' + firma.ICO"), 0, 15, 80, 5);
    // The title and period across the page under the firm, so that a long title is not cut.
    b.field(QStringLiteral("titulek"), 0, 20, width, 7).name(QStringLiteral("qrNadpis")).size(12).bold().center();
    b.field(QStringLiteral("obdobi_tisku"), 0, 27, width, 5).name(QStringLiteral("qrObdobi")).center();
    b.field(QStringLiteral("'Datum: ' + datum_tisku"), width - 45, 0, 45, 5).right();
    b.field(QStringLiteral("'Čas: ' + cas_tisku"), width - 45, 5, 45, 5).right();
    b.field(QStringLiteral("'Rok: ' + roro"), width - 45, 10, 45, 5).right();
}

void add_book_page_footer(report::ReportBuilder& b, double width) {
    b.page_footer(7);
    b.field(QStringLiteral("'Konec stránky: ' + PAGE"), 0, 1, width, 5).right();
}

void add_section_breaks(report::ReportBuilder& b) {
    b.group_header(0, QStringLiteral("oddil"), 0).new_page_before();
}

void add_heading_sources(report::DataSources& sources, const BookHeading& h) {
    auto firma = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("ADR1"), QStringLiteral("ADR2"), QStringLiteral("ADR3"), QStringLiteral("ICO")});
    firma->add_row({h.firm.adr1, h.firm.adr2, h.firm.adr3, h.firm.ico});
    sources.add(QStringLiteral("firma"), firma);
    sources.set(QStringLiteral("titulek"), h.title)
        .set(QStringLiteral("obdobi_tisku"), h.period)
        .set(QStringLiteral("datum_tisku"), h.printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas_tisku"), h.printed.time().toString(QStringLiteral("hh:mm:ss")))
        .set(QStringLiteral("roro"), QString::number(h.year));
}

report::DataSources book_sources(std::shared_ptr<report::Dataset> lines, const BookHeading& heading) {
    report::DataSources sources;
    sources.add(book_lines_dataset, std::move(lines));
    add_heading_sources(sources, heading);
    return sources;
}

} // namespace morvel::ledger
