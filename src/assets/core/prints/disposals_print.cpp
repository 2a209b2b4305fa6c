/*
 * Builds the printed list of disposed small assets as two halves that meet only by name. The
 * layout refers to its datasets, variables and columns as strings, and the sources function fills
 * the same names, so a renamed column has to change in both. Rows pass from the disposal records
 * through text formatting into a memory dataset, which the layout groups by month number and sums
 * by month and in total.
 */
#include "assets/core/prints/disposals_print.h"

#include "assets/core/prints/asset_print_parts.h"
#include "assets/core/small_assets/disposal_records.h"
#include "ledger/core/firm/firm_print_header.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"

namespace morvel::assets {

QString czech_month_name(int month) {
    static const char* const names[] = {"leden", "únor",     "březen", "duben", "květen",   "červen",
                                        "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QStringLiteral("???");
}

report::Report disposals_report() {
    report::ReportBuilder b(QStringLiteral("TForm30"), QStringLiteral("Soupis vyřazeného DDM"));
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.master(QStringLiteral("vyrazene")).uses(QStringLiteral("firma")).variable(QStringLiteral("datum"))
        .variable(QStringLiteral("cas")).variable(QStringLiteral("rok")).variable(QStringLiteral("nadpis"));
    b.title(30);
    ledger::add_firm_print_header(b, QStringLiteral("rok"));
    b.field(QStringLiteral("nadpis"), 0, 22, 190, 7).size(12).bold().center();
    b.column_header(6);
    const QStringList captions{"stř.", "místnost", "osoba", "skup.", "inv. číslo", "název", "kusy", "cena za kus",
                               "celkem", "doklad"};
    // Left edges and widths in the order of the captions. The detail band reuses both arrays, so a
    // column moves together with its heading. The last one ends at 178 + 12 = 190, where the line
    // under the captions ends too.
    const double xs[] = {0, 7, 22, 36, 48, 72, 120, 132, 154, 178};
    const double ws[] = {7, 14, 13, 11, 23, 47, 11, 21, 23, 12};
    for (int i = 0; i < captions.size(); ++i) {
        b.text(captions[i], xs[i], 0, ws[i], 5);
        // Only indexes 4 and 5, the inventory number and the name, stay left-aligned; the detail
        // loop repeats this test.
        if (i == 0 || i == 1 || i == 2 || i == 3 || i >= 6) b.right();
    }
    b.line(0, 5.5, 190, 5.5);
    b.group_header(0, QStringLiteral("Mes_vyr"), 7);
    b.field(QStringLiteral("mesic + ' ' + rok"), 0, 1.5, 80, 5).bold();
    b.detail(8.5);
    const QStringList fields{"stred", "Mistnost", "Osoba", "skupina", "cislo", "Nazev", "Kusy", "cena_text",
                             "celkem_text", "doklad"};
    for (int i = 0; i < fields.size(); ++i) {
        b.field(fields[i], xs[i], 0, ws[i], 4.5);
        if (i == 0 || i == 1 || i == 2 || i == 3 || i >= 6) b.right();
    }
    // The disposal's text has a line of its own when it says something.
    b.field(QStringLiteral("Text"), 48, 4.5, 140, 4).italic().name(QStringLiteral("text"));
    // Trimming makes a text of blanks count as empty. "text" is the name given to the field above,
    // "Text" the dataset column.
    b.on_print([](report::BandEvent& e) {
        e.set_visible(QStringLiteral("text"), !e.value_of(QStringLiteral("Text")).toString().trimmed().isEmpty());
    });
    b.group_footer(0, 7);
    b.field(QStringLiteral("'Celkem ' + mesic + ' ' + rok + ':'"), 72, 1, 80, 5).bold();
    // Sums the numeric Celkem; celkem_text is already formatted for display.
    b.field(QStringLiteral("SUM(Celkem)"), 150, 1, 27, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.summary(62);
    b.text(QStringLiteral("CELKEM  VYŘAZENO :"), 72, 2, 70, 5).bold();
    b.field(QStringLiteral("SUM(Celkem)"), 150, 2, 27, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 10, 190, 5).center();
    add_signature_block(b, 18);
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    return b.build();
}

report::DataSources disposals_sources(store::Database& assets_db, const ledger::FirmSetup& firm, int year,
                                      const QDateTime& printed) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Mes_vyr", "mesic", "stred", "Mistnost", "Osoba", "skupina", "cislo", "Nazev", "Kusy", "cena_text",
                    "Celkem", "celkem_text", "doklad", "Text"});
    // The values follow the column names above position by position. list_disposals takes no year,
    // so year only labels the print, and the rows keep the order they are returned in, as nothing
    // here sorts them by month.
    for (const DisposalRecord& d : list_disposals(assets_db)) {
        rows->add_row({d.month, czech_month_name(d.month), d.centre == 0 ? QStringLiteral("..") : QString::number(d.centre),
                       d.room, d.person, dots_for_zero(d.group), d.number.trimmed().isEmpty() ? QStringLiteral("...") : d.number,
                       d.name, d.pieces, print_amount(d.price), d.total, print_amount(d.total),
                       d.document == 0 ? QString() : QString::number(d.document), d.text});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("vyrazene"), rows).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    set_print_moment(sources, printed, year);
    sources.set(QStringLiteral("nadpis"), QStringLiteral("SOUPIS  VYŘAZENÉHO  DDM  v roce %1").arg(year));
    return sources;
}

} // namespace morvel::assets
