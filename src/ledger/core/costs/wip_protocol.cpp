/*
 * Lays out the print of the posting run and supplies its data. The two functions meet only through
 * the names "radek", "nadpis" and "obdobi", so a name changed in one must be changed in the other.
 */
#include "ledger/core/costs/wip_protocol.h"

#include "ledger/core/costs/cost_print_frame.h"
#include "platform/report/dataset.h"
#include "shared/core/dates.h"

#include <QDate>

namespace morvel::ledger {

report::Report wip_protocol_report() {
    report::ReportBuilder b(QStringLiteral("TForm84"), QStringLiteral("zúčtování nedokončené výroby"));
    b.margins(15, 10, 10, 10);
    begin_cost_print(b, 185, 38);
    b.field(QStringLiteral("nadpis"), 0, 22, 185, 6).size(12).bold().center();
    b.field(QStringLiteral("obdobi"), 0, 29, 185, 5).center();
    b.column_header(7);
    b.text(QStringLiteral("účetní předpis"), 0, 0, 40, 5);
    b.text(QStringLiteral("má dáti"), 40, 0, 34, 5).right();
    b.text(QStringLiteral("dal"), 74, 0, 34, 5).right();
    b.line(0, 6, 110, 6);
    // The lines arrive already padded with spaces, so their columns align only in a fixed-pitch
    // font. The default font is restored before the closing part of the print.
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans Mono"), 9});
    b.detail(4.2);
    b.field(QStringLiteral("radek"), 0, 0, 185, 4.2);
    b.default_font(report::FontStyle{});
    end_cost_print(b, 185, QStringLiteral("<<<  konec tisku  >>>"));
    return b.build();
}

report::DataSources wip_protocol_sources(const QStringList& lines, int month, int document, int year,
                                         const FirmSetup& firm, const QDateTime& printed) {
    // One column and one row per protocol line; empty strings are kept as rows and give the blank
    // lines of the print.
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("radek")});
    for (const QString& line : lines) rows->add_row({line});
    report::DataSources s = cost_print_sources(rows, firm, year, printed);
    // The heading shows the last day of the month, so month 2 of 2026 prints 28.2.2026.
    const QDate last(year, month, days_in_month(month, year));
    s.set(QStringLiteral("nadpis"),
          QStringLiteral("ZÚČTOVÁNÍ  NEDOKONČENÉ  VÝROBY  k  ") + last.toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("obdobi"), QStringLiteral("doklad č. %1").arg(document));
    return s;
}

} // namespace morvel::ledger
