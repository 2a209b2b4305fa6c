/*
 * Supplies the shared frame of the cost prints in two halves that must match: the layout names its
 * datasets and variables, and the data sources fill them under the same names. A print calls the
 * opening part, adds its own bands, then calls the closing part.
 */
#include "ledger/core/costs/cost_print_frame.h"

#include "ledger/core/costs/calculation_summaries.h"
#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"

namespace morvel::ledger {

void begin_cost_print(report::ReportBuilder& b, double width, double title_height) {
    b.master(QStringLiteral("radky")).uses(QStringLiteral("firma"));
    // Each name here has a value set in `cost_print_sources`; a new variable belongs in both
    // places.
    for (const char* v : {"datum", "cas", "rok", "obdobi", "nadpis", "omezeni"}) b.variable(QString::fromLatin1(v));
    b.title(title_height);
    add_firm_print_header(b, QStringLiteral("rok"));
    Q_UNUSED(width);
}

void end_cost_print(report::ReportBuilder& b, double width, const QString& closing) {
    b.summary(10);
    b.text(closing, 0, 3, width, 5).center();
    b.page_footer(7);
    b.field(QStringLiteral("'Konec stránky: ' + PAGE"), 0, 1, width, 5).right();
}

QString cost_block_colour(int output, int centre) {
    // Totals by formula carry 1000 plus the formula number, such as 1012, so outputs are tested
    // with `>=`; centres have the single code 100.
    const bool all_of_outputs = output >= all_outputs, all_of_centres = centre == all_centres;
    if (all_of_outputs && all_of_centres) return QStringLiteral("green");
    if (!all_of_outputs && !all_of_centres) return QStringLiteral("black");
    return QStringLiteral("blue");
}

report::DataSources cost_print_sources(std::shared_ptr<report::Dataset> lines, const FirmSetup& firm, int year,
                                       const QDateTime& printed) {
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), std::move(lines)).add(QStringLiteral("firma"), firm_print_dataset(firm));
    // Date and time are turned into text here, so the layout prints them as they are. The last
    // three texts start empty until a run sets its own.
    sources.set(QStringLiteral("datum"), printed.date().toString(QStringLiteral("d.M.yyyy")))
        .set(QStringLiteral("cas"), printed.time().toString(QStringLiteral("hh:mm:ss")))
        .set(QStringLiteral("rok"), year)
        .set(QStringLiteral("obdobi"), QString())
        .set(QStringLiteral("nadpis"), QString())
        .set(QStringLiteral("omezeni"), QString());
    return sources;
}

} // namespace morvel::ledger
