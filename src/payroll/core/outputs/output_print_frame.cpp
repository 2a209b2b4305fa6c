#include "payroll/core/outputs/output_print_frame.h"

#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"
#include "shared/core/decimal_rounding.h"

namespace morvel::payroll {

void begin_output_print(report::ReportBuilder& b, double width) {
    b.master(QStringLiteral("radky")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "nadpis", "omezeni"}) b.variable(QString::fromLatin1(v));
    b.title(34);
    ledger::add_firm_print_header(b, QStringLiteral("rok"), width - 50);
    b.field(QStringLiteral("nadpis"), 0, 21, width, 7).name(QStringLiteral("QRLabel1")).size(11).bold().center();
    b.field(QStringLiteral("omezeni"), 0, 28, width, 5).name(QStringLiteral("lbOmezeni")).center();
}

void end_output_print(report::ReportBuilder& b, double width, double summary_top) {
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, summary_top, width, 5).center();
    b.page_footer(7);
    b.field(QStringLiteral("'Konec stránky: ' + PAGE"), 0, 1, width, 5).right();
}

QString general_amount(double x) { return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(',')); }

report::PageSetup custom_paper(double width, double height) {
    report::PageSetup page;
    page.width = width;
    page.height = height;
    page.paper = report::PaperSize::Custom;
    return page;
}

report::DataSources output_print_sources(std::shared_ptr<report::Dataset> lines, const ledger::FirmSetup& firm,
                                         const OutputHeading& heading) {
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), std::move(lines)).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    sources.set(QStringLiteral("datum"), heading.printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), heading.printed.time().toString(QStringLiteral("hh:mm:ss")))
        .set(QStringLiteral("rok"), QString::number(heading.year))
        .set(QStringLiteral("nadpis"), heading.title)
        .set(QStringLiteral("omezeni"), heading.restriction);
    return sources;
}

} // namespace morvel::payroll
