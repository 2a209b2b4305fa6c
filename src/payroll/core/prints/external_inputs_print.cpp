/*
 * Lists the work numbers of the table Vstup_ex with their texts and rates. One function lays out
 * the page and the other reads the table into memory and adds the firm's values through the cost
 * print frame. They are joined by the three column names, which the detail fields repeat exactly.
 */
#include "payroll/core/prints/external_inputs_print.h"

#include "ledger/core/costs/cost_print_frame.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "platform/store/query.h"

namespace morvel::payroll {

report::Report external_inputs_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("TForm77"), QStringLiteral("tisk souboru \"VSTUP_EX.DB\""));
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 9});
    ledger::begin_cost_print(b, width, 32);
    b.text(QStringLiteral("OPIS  SOUBORU  \"VSTUP_EX.DB\""), 0, 23, width, 7).size(12).bold().center();
    b.column_header(7);
    b.text(QStringLiteral("číslo práce"), 0, 0.5, 25, 5).right();
    b.text(QStringLiteral("t  e  x  t"), 30, 0.5, 100, 5);
    b.text(QStringLiteral("sazba"), 135, 0.5, 30, 5).right();
    // Ends at 165, the right edge of the rate column, not at the full page width.
    b.line(0, 6, 165, 6);
    b.detail(5);
    b.field(QStringLiteral("Cislo_prace"), 0, 0, 25, 5).format(QStringLiteral("0")).right();
    b.field(QStringLiteral("Text"), 30, 0, 100, 5);
    b.field(QStringLiteral("Sazba"), 135, 0, 30, 5).format(QStringLiteral("# ##0.00")).right();
    b.summary(10);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 3, width, 5).center();
    b.page_footer(7);
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), 0, 1, width, 5).right();
    return b.build();
}

report::DataSources external_inputs_print_sources(store::Database& payroll, const ledger::FirmSetup& firm, int year,
                                                  const QDateTime& printed) {
    // Values are added by position, so these names must keep the order of the SELECT below.
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("Cislo_prace"), QStringLiteral("Text"), QStringLiteral("Sazba")});
    // Pocitadlo settles the order of rows that share a work number, so repeated prints list them
    // alike.
    store::Query q =
        payroll.query(QStringLiteral("SELECT Cislo_prace, Text, Sazba FROM Vstup_ex ORDER BY Cislo_prace, Pocitadlo"));
    while (q.next()) rows->add_row({q.value(0), q.value(1), q.value(2)});
    return ledger::cost_print_sources(rows, firm, year, printed);
}

} // namespace morvel::payroll
