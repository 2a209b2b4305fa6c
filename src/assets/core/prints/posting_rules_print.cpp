/*
 * Prints the posting rules as a table of debit side, code, credit side and value. One function
 * turns the rules into the dataset "predpis", the other builds the layout, whose detail band reads
 * the four columns by name. The firm, date, time and year are written into the layout itself, so a
 * report is built for one firm, year and moment, and only the rules come from the dataset.
 */
#include "assets/core/prints/posting_rules_print.h"

#include "assets/core/posting/asset_posting_rules.h"
#include "platform/report/report_builder.h"

namespace morvel::assets {

report::DataSources posting_rules_sources(store::Database& db) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{"MD", "Kod", "DAL", "Hodnota"});
    // Each side becomes one text through posting_side_text, so a whole side fills a single column.
    for (const AssetPostingRule& r : list_posting_rules(db))
        rows->add_row({posting_side_text(r.debit), r.code, posting_side_text(r.credit), r.value});
    report::DataSources sources;
    sources.add(QStringLiteral("predpis"), std::move(rows));
    return sources;
}

report::Report posting_rules_report(const ledger::FirmSetup& firm, int year, const QDateTime& printed) {
    report::ReportBuilder b(QStringLiteral("qrPredpisDaz"), QStringLiteral("účetní předpis"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("predpis"));
    b.page_header(44);
    b.text(firm.adr1, 0, 0, 80, 5).bold();
    b.text(firm.adr2, 0, 5, 80, 5);
    b.text(firm.adr3, 0, 10, 80, 5);
    b.text(QStringLiteral("IČ ") + firm.ico, 0, 15, 80, 5);
    // The pattern d.M.yyyy writes no leading zeros, so 5 March 2024 becomes 5.3.2024; HH:mm below
    // keeps them, as in 08:05.
    b.text(QStringLiteral("Datum: ") + printed.date().toString(QStringLiteral("d.M.yyyy")), 140, 0, 50, 5).right();
    b.text(QStringLiteral("Čas: ") + printed.time().toString(QStringLiteral("HH:mm")), 140, 5, 50, 5).right();
    b.text(QStringLiteral("ÚČETNÍ  PŘEDPIS  PRO  ZÚČTOVÁNÍ  DAZ"), 30, 20, 130, 7).center().bold();
    b.text(QStringLiteral("Rok: %1").arg(year), 30, 27, 130, 5).center();
    b.text(QStringLiteral("M Á   D Á T I"), 0, 34, 60, 5).bold();
    b.text(QStringLiteral("D  A  L"), 80, 34, 60, 5).bold();
    // One caption spans the whole side because MD is a single text; inner spaces, not separate
    // columns, place its parts.
    b.text(QStringLiteral("SU/AU      st   výkon"), 0, 39, 60, 5).frame(report::FrameBottom).size(8);
    b.text(QStringLiteral("kód"), 62, 39, 16, 5).frame(report::FrameBottom).size(8);
    b.text(QStringLiteral("SU/AU      st   výkon"), 80, 39, 60, 5).frame(report::FrameBottom).size(8);
    b.text(QStringLiteral("jaká hodnota"), 142, 39, 30, 5).frame(report::FrameBottom).size(8);
    b.detail(5);
    // The left edges 0, 62, 80 and 142 and the widths repeat those of the captions above, so both
    // have to change together.
    b.field(QStringLiteral("MD"), 0, 0, 60, 5).size(9);
    b.field(QStringLiteral("Kod"), 62, 0, 16, 5).size(9);
    b.field(QStringLiteral("DAL"), 80, 0, 60, 5).size(9);
    b.field(QStringLiteral("Hodnota"), 142, 0, 30, 5).size(9);
    b.summary(40);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 30, 2, 130, 5).center();
    b.text(QStringLiteral("Odpovědný pracovník: ..........................   Inventarizační komise: ..........................")
               , 0, 12, 190, 5).size(8);
    b.text(QStringLiteral("V ....................   dne: ..........   Datum zahájení inventarizace: ..........   "
                          "Datum ukončení inventarizace: .........."),
           0, 18, 190, 5).size(8);
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::assets
