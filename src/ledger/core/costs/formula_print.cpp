/*
 * Builds three cost reports, each as a layout function paired with a function that supplies its
 * data, and the plain text lines of the formula check. The data functions walk their input once
 * and compare each row with the one before it to decide where headings, separators or totals go,
 * so the input must already be grouped. Headings, totals and ordinary lines share one dataset and
 * one detail band: each kind of row fills its own fields and leaves the others empty. Field names
 * tie a layout to its dataset, and the helpers at the top pad rows, attach the heading texts and
 * draw the column headings.
 */
#include "ledger/core/costs/formula_print.h"

#include "ledger/core/costs/cost_print_frame.h"
#include "platform/grouped_number.h"
#include "platform/report/dataset.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// Rows of a print leave their trailing fields out.
void add_padded(report::MemoryDataset& d, QVariantList row) {
    // Missing trailing values become empty variants. A row longer than the field list would be
    // cut, so a new value needs its field declared as well.
    row.resize(d.field_names().size());
    d.add_row(std::move(row));
}

std::shared_ptr<report::MemoryDataset> dataset(const QStringList& fields) {
    return std::make_shared<report::MemoryDataset>(fields);
}

report::DataSources sources_of(std::shared_ptr<report::MemoryDataset> lines, const FirmSetup& firm,
                               const CalculationHeading& h) {
    // The common sources come first, then the two heading texts are set on them under the names
    // the layouts ask for.
    report::DataSources s = cost_print_sources(lines, firm, h.year, h.printed);
    s.set(QStringLiteral("obdobi"), h.period).set(QStringLiteral("omezeni"), h.restriction);
    return s;
}

QString interval_text(int n, const QString& i) {
    // A blank interval keeps its number and shows dots, so the position stays visible on paper.
    if (i.trimmed().isEmpty()) return QStringLiteral("%1.         ..").arg(n);
    // The interval is twelve characters in groups of three: 501001501999 with n = 2 gives "2.
    // 501/001 až 501/999". The four parts go into one arg call so that a percent sign inside the
    // data is not taken for a placeholder.
    return QStringLiteral("%1. %2/%3 až %4/%5").arg(n).arg(i.left(3), i.mid(3, 3), i.mid(6, 3), i.mid(9, 3));
}

// Each column has two heading lines of 4.5, and the rule at 9.5 lies just inside the band height
// of 10. right() follows each text separately because it applies to the item added last.
void frame_columns(report::ReportBuilder& b, const QList<std::tuple<const char*, const char*, double, double, bool>>& cols,
                   double width) {
    b.column_header(10);
    for (const auto& [top, bottom, x, w, right] : cols) {
        b.text(QString::fromUtf8(top), x, 0, w, 4.5);
        if (right) b.right();
        b.text(QString::fromUtf8(bottom), x, 4.5, w, 4.5);
        if (right) b.right();
    }
    b.line(0, 9.5, width, 9.5);
}

} // namespace

report::Report formula_calculation_report() {
    report::ReportBuilder b(QStringLiteral("TForm68"), QStringLiteral("kalkulace"));
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_cost_print(b, 190, 40);
    b.text(QStringLiteral("K A L K U L A C E"), 0, 22, 190, 6).size(12).bold().center();
    b.field(QStringLiteral("obdobi"), 0, 28, 190, 5).center();
    b.field(QStringLiteral("omezeni"), 0, 33, 190, 5).center();
    frame_columns(b,
                  {{"vzo-", "rec", 0, 8, false},
                   {"stře-", "disko", 9, 10, false},
                   {"", "řádek", 20, 16, false},
                   {"", "t   e   x   t", 37, 50, false},
                   {"zúčtované hodnoty", "v  Kč", 88, 34, true},
                   {"naturální", "jednotky", 123, 32, true},
                   {"Kč na naturální", "jednotku", 156, 34, true}},
                  190);
    // Names the dataset field that holds the colour; the detail fields below read it, so a whole
    // block is printed in one colour.
    const QString block = QStringLiteral("barva");
    b.detail(4.5);
    // The headings, the dashed line and the value columns overlap at the same height. This works
    // because formula_calculation_sources fills just one of these sets in a row.
    b.field(QStringLiteral("hlava1"), 0, 0, 95, 4.5).bold().color_from(block);
    b.field(QStringLiteral("hlava2"), 96, 0, 94, 4.5).bold().color_from(block);
    b.field(QStringLiteral("carka"), 0, 0, 190, 4.5).color_from(block);
    const char* fields[] = {"vzorec", "stred", "radek", "text"};
    const double xs[] = {0, 9, 20, 37}, ws[] = {8, 10, 16, 50};
    // The first four columns are left-aligned and can share a loop; the three numeric ones follow
    // singly because they need right().
    for (int i = 0; i < 4; ++i) b.field(QString::fromLatin1(fields[i]), xs[i], 0, ws[i], 4.5).color_from(block);
    b.field(QStringLiteral("kcs"), 88, 0, 34, 4.5).right().color_from(block);
    b.field(QStringLiteral("nj"), 123, 0, 32, 4.5).right().color_from(block);
    b.field(QStringLiteral("cena"), 156, 0, 34, 4.5).right().color_from(block);
    end_cost_print(b, 190, QStringLiteral("<<<  konec tisku  >>>"));
    return b.build();
}

report::DataSources formula_calculation_sources(const QList<FormulaResult>& results, const QList<FormulaLine>& lines,
                                                int price_decimals, const CostNames& names, const FirmSetup& firm,
                                                const CalculationHeading& heading) {
    const QStringList fields{QStringLiteral("hlava1"), QStringLiteral("hlava2"), QStringLiteral("carka"),
                             QStringLiteral("vzorec"), QStringLiteral("stred"),  QStringLiteral("radek"),
                             QStringLiteral("text"),   QStringLiteral("kcs"),    QStringLiteral("nj"),
                             QStringLiteral("cena"),   QStringLiteral("barva")};
    auto out = dataset(fields);
    // No block is open yet. Real keys start at 0, so -1 cannot be mistaken for output 0 with
    // centre 0.
    qint64 group = -1;
    QString colour;
    // Every line of a block carries the block's colour in its last field.
    const auto add = [&](QVariantList row) {
        // The colour field is declared last, so the row is first stretched to full length and its
        // last place then overwritten.
        row.resize(fields.size());
        row.back() = colour;
        out->add_row(std::move(row));
    };
    // Ends a block with 100 dashes in the third field, carka. Before the first block, and for an
    // empty result list, it adds nothing.
    const auto close = [&] {
        if (group >= 0) add({{}, {}, repeat_char(QLatin1Char('-'), 100)});
    };
    for (const FormulaResult& r : results) {
        // Output and centre are packed into one number, so output 12 with centre 5 gives 12005.
        // Centres must stay below 1000, or two different pairs could share a key.
        const qint64 g = qint64(r.output) * 1000 + r.centre;
        if (g != group) {
            // The dashed line belongs to the old block and must be added before colour is changed
            // below.
            close();
            group = g;
            // Outputs from 1001 up stand for the total over all outputs and are not looked up
            // among the names. Other numbers without a name are still printed, marked as unknown.
            const QString output = r.output >= 1001 ? QStringLiteral("SUMÁŘ ZA VŠECHNY VÝKONY")
                                   : names.has_output(r.output)
                                       ? zero_pad(r.output, 3) + QStringLiteral(":  ") + names.output(r.output)
                                       : QStringLiteral("NEZNÁMÝ VÝKON %1").arg(r.output);
            const QString centre = r.centre == all_centres ? QStringLiteral("SUMÁŘ ZA VŠECHNA STŘEDISKA")
                                   : names.has_centre(r.centre)
                                       ? zero_pad(r.centre, 2) + QStringLiteral(":  ") + names.centre(r.centre)
                                       : QStringLiteral("NEZNÁMÉ STŘEDISKO");
            // Set before the heading row is added, because add reads colour at the moment of the
            // call.
            colour = cost_block_colour(r.output, r.centre);
            add({output, centre});
        }
        // Lines without crowns are left out even when they have natural units. The check comes
        // after the heading, so a block whose lines are all zero still shows its heading and
        // dashes.
        if (std::fabs(r.kcs) <= 0.001) continue;
        QString text = QStringLiteral("text nenalezen");
        // The label is compared in its padded form, which is how the result carries it; the first
        // matching line wins. Without a match the placeholder text stays.
        for (const FormulaLine& l : lines)
            if (l.formula == r.formula && l.padded_label() == r.label) {
                text = l.text;
                break;
            }
        // Guards the division below. With 1500 Kč on 12 units the price is 125; at 0.001 units or
        // less the price stays empty, though a quantity of at least 1e-9 is still printed.
        const bool units = std::fabs(r.nj) > 0.001;
        add({{},
             {},
             {},
             zero_pad(r.formula, 2),
             r.centre == all_centres ? QStringLiteral("vše") : zero_pad(r.centre, 2),
             r.label.trimmed(),
             text,
             format_grouped(r.kcs),
             std::fabs(r.nj) < 1e-9 ? QStringLiteral("...") : grouped_number(fixed_decimal_text(r.nj, 3)),
             units ? grouped_number(fixed_decimal_text(r.kcs / r.nj, price_decimals)) : QString()});
    }
    // The last block has no following group to close it.
    close();
    return sources_of(out, firm, heading);
}

report::Report formula_listing_report() {
    report::ReportBuilder b(QStringLiteral("TForm66"), QStringLiteral("kalkulační vzorce"));
    b.landscape().margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_cost_print(b, 277, 30);
    b.text(QStringLiteral("OPIS  ZADANÝCH  KALKULAČNÍCH  VZORCŮ"), 0, 22, 277, 6).size(12).bold().center();
    frame_columns(b,
                  {{"", "vzorec", 0, 12, false},
                   {"", "pořadí", 13, 16, false},
                   {"", "t e x t", 30, 55, false},
                   {"účty pro hodnotové údaje", "SU/AU až SU/AU", 86, 90, false},
                   {"účty pro naturální jednotky", "SU/AU až SU/AU", 180, 70, false},
                   {"poř.", "NJ", 255, 20, false}},
                  277);
    b.detail(4.5);
    // Heading fields lie over the value columns, as in the calculation report, and are filled in
    // rows of their own.
    b.field(QStringLiteral("hlava1"), 0, 0, 120, 4.5).bold();
    b.field(QStringLiteral("hlava2"), 120, 0, 157, 4.5).bold();
    const char* fields[] = {"vzorec", "poradi", "text", "hodnota", "nj", "ktera"};
    const double xs[] = {0, 13, 30, 86, 180, 255}, ws[] = {12, 16, 55, 90, 70, 20};
    // The three arrays run in parallel: an added column needs an entry in each and a higher loop
    // limit.
    for (int i = 0; i < 6; ++i) b.field(QString::fromLatin1(fields[i]), xs[i], 0, ws[i], 4.5);
    end_cost_print(b, 277, QStringLiteral("<<<  konec tisku  >>>"));
    return b.build();
}

report::DataSources formula_listing_sources(const QList<FormulaLine>& lines, const FirmSetup& firm, int year) {
    auto out = dataset({QStringLiteral("hlava1"), QStringLiteral("hlava2"), QStringLiteral("vzorec"),
                        QStringLiteral("poradi"), QStringLiteral("text"), QStringLiteral("hodnota"),
                        QStringLiteral("nj"), QStringLiteral("ktera")});
    // Lines of one formula must be adjacent; a formula that comes back later would get a second
    // heading.
    int formula = -1;
    for (const FormulaLine& l : lines) {
        if (l.formula != formula) {
            formula = l.formula;
            QStringList intervals;
            // Unused output slots are skipped. A used one holds two three-digit numbers, so 001010
            // prints as 001 - 010.
            for (const QString& o : l.outputs)
                if (!o.isEmpty()) intervals << o.left(3) + QStringLiteral(" - ") + o.mid(3, 3);
            add_padded(*out, {QStringLiteral("KALKULAČNÍ VZOREC č. %1").arg(formula),
                          QStringLiteral("platí pro výkony: ") + intervals.join(QStringLiteral(", "))});
        }
        // One formula line takes five printed rows, one for each value interval, with the two unit
        // intervals beside the first two. It therefore relies on five values and two units being
        // present.
        for (int i = 0; i < 5; ++i) {
            const QString units = i < 2 ? interval_text(i + 1, l.units[i]) : QString();
            // Formula, label, text and the choice of unit appear on the first row only, so the
            // four rows below read as its continuation.
            if (i == 0)
                add_padded(*out, {{}, {}, l.formula, l.label, l.text, interval_text(1, l.values[0]), units, l.which_unit});
            else
                add_padded(*out, {{}, {}, {}, {}, {}, interval_text(i + 1, l.values[i]), units, {}});
        }
    }
    CalculationHeading h;
    h.year = year;
    return sources_of(out, firm, h);
}

report::Report itemised_report() {
    report::ReportBuilder b(QStringLiteral("TForm39"), QStringLiteral("rozpis kalkulací"));
    b.landscape().margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7.5});
    begin_cost_print(b, 277, 36);
    b.field(QStringLiteral("nadpis"), 0, 22, 277, 6).size(11).bold().center();
    b.field(QStringLiteral("omezeni"), 0, 29, 277, 5).center();
    struct Column {
        const char *heading, *field;
        double x, w;
        bool right;
    };
    const Column columns[] = {{"výkon", "vykon", 0, 10, false},        {"SU - AU - st", "ucet", 11, 22, false},
                              {"měs.", "mesic", 34, 8, false},         {"datum", "datum_zuct", 43, 17, false},
                              {"doklad", "doklad", 61, 14, true},      {"položka", "polozka", 76, 13, true},
                              {"dávka", "davka", 90, 10, true},        {"MÁ DÁTI", "md", 101, 23, true},
                              {"DAL", "dal", 125, 24, true},           {"jednotka 1", "nj1", 150, 18, true},
                              {"jednotka 2", "nj2", 169, 18, true},    {"původ účetní operace", "puvod", 189, 35, false},
                              {"t e x t", "text", 225, 52, false}};
    b.column_header(10);
    // Over the account, month and date: where and when it was posted.
    b.text(QStringLiteral("z  ú  č  t  o  v  á  n  o"), 11, 0, 49, 4.5).center();
    b.text(QStringLiteral("naturální"), 150, 0, 18, 4.5).right();
    b.text(QStringLiteral("naturální"), 169, 0, 18, 4.5).right();
    for (const Column& c : columns) {
        b.text(QString::fromUtf8(c.heading), c.x, 4.5, c.w, 4.5);
        if (c.right) b.right();
    }
    b.line(0, 9.5, 277, 9.5);
    b.detail(4);
    // The heading may run across the amount columns because its row has no amounts. The total
    // label ends at 11 + 89 = 100, just before md at 101, since a total row fills both.
    b.field(QStringLiteral("hlava"), 0, 0, 150, 4).bold();
    b.field(QStringLiteral("soucet"), 11, 0, 89, 4).bold();
    for (const Column& c : columns) {
        b.field(QString::fromLatin1(c.field), c.x, 0, c.w, 4);
        if (c.right) b.right();
    }
    end_cost_print(b, 277, QStringLiteral("<<<  konec tisku  >>>"));
    return b.build();
}

// Prints the postings with subtotals at three nested levels: analytic account, synthetic account
// and output. Rows must arrive sorted by these keys, because a total is written as soon as its key
// changes.
report::DataSources itemised_sources(const QList<CalculationRow>& rows, const CostNames& names, const FirmSetup& firm,
                                     const CalculationHeading& heading) {
    auto out = dataset({QStringLiteral("hlava"), QStringLiteral("soucet"), QStringLiteral("vykon"),
                        QStringLiteral("ucet"), QStringLiteral("mesic"), QStringLiteral("datum_zuct"),
                        QStringLiteral("doklad"), QStringLiteral("polozka"), QStringLiteral("davka"),
                        QStringLiteral("md"), QStringLiteral("dal"), QStringLiteral("nj1"), QStringLiteral("nj2"),
                        QStringLiteral("puvod"), QStringLiteral("text")});
    // One open subtotal; key -1 means that nothing has been added since it was last closed.
    struct Level {
        int key = -1;
        AmountSum md, dal;
    };
    Level by_output, by_su, by_au;
    int output = -1, su = -1;
    const auto total = [&](Level& l, const QString& label) {
        // Makes closing harmless when the level is not open, so the first posting and an empty
        // list produce no total rows.
        if (l.key < 0) return;
        // The size and the positions 1, 9 and 10 follow the dataset above: soucet, md and dal.
        // Moving a field there means changing these numbers too.
        QVariantList row(15);
        row[1] = label;
        row[9] = cost_amount_text(l.md.value());
        row[10] = cost_amount_text(l.dal.value());
        out->add_row(row);
        // Resetting both the sums and the key starts the next group from zero and prevents a
        // second total for this one.
        l = Level{};
    };
    const auto close_au = [&] { total(by_au, QStringLiteral("Součet  za  účet  %1 / %2").arg(su).arg(by_au.key)); };
    // Inner levels close first. Going from 501/2 to 502/1 prints the total of 501/2, then that of
    // 501; going from 501/1 to 501/2 prints just the total of 501/1.
    const auto close_su = [&] {
        close_au();
        total(by_su, QStringLiteral("SÚ %1  celkem :").arg(su));
    };
    const auto close_output = [&] {
        close_su();
        total(by_output, QStringLiteral("Součet za výkon %1").arg(output));
    };
    // Zero units print as dots, so a posting without natural units differs from one with a small
    // quantity.
    const auto nj = [](double x) { return std::fabs(x) < 1e-9 ? QStringLiteral("...") : format_number_auto(x); };
    for (const CalculationRow& r : rows) {
        if (r.output != output) {
            // Closing comes before output and su are changed, because the total labels still read
            // the old values.
            close_output();
            output = r.output;
            su = -1;
            add_padded(*out, {QStringLiteral("%1: %2").arg(r.output).arg(names.has_output(r.output) ? names.output(r.output)
                                                                                               : QStringLiteral("neznámý  výkon"))});
        }
        if (r.su != su) {
            // su is replaced after the close for the same reason: the label must name the account
            // being finished.
            close_su();
            su = r.su;
        }
        if (r.au != by_au.key) close_au();
        // Keys are set after the closes, which reset them to -1. From here all three levels are
        // open and take the same amounts.
        by_output.key = r.output;
        by_su.key = r.su;
        by_au.key = r.au;
        for (Level* l : {&by_output, &by_su, &by_au}) {
            l->md.add(r.md);
            l->dal.add(r.dal);
        }
        add_padded(*out, {{}, {}, r.output, QStringLiteral("%1 - %2 - %3").arg(r.su).arg(r.au).arg(r.centre), r.month,
                      r.date.isValid() ? r.date.toString(QStringLiteral("d.M.yyyy")) : QString(), r.document, r.item,
                      r.batch, cost_amount_text(r.md), cost_amount_text(r.dal), nj(r.nj1), nj(r.nj2), r.origin, r.text});
    }
    // Closes whatever the last posting left open, from the inside out.
    close_output();
    return sources_of(out, firm, heading);
}

QStringList formula_check_print_lines(const FormulaCheck& check) {
    QStringList lines{QStringLiteral("CHYBY V KALKULAČNÍM VZORCI"), QString()};
    const auto block = [&](const QString& heading, const QStringList& faults) {
        // A group without faults leaves no trace, so a check with none at all returns just the
        // title and an empty line.
        if (faults.isEmpty()) return;
        lines << heading << QString();
        for (const QString& f : faults) lines << QStringLiteral("  ") + f;
        lines << QStringLiteral("  ") + repeat_char(QLatin1Char('-'), 47) << QString();
    };
    block(QStringLiteral("DIFERENCE V ZADÁNÍ KALKULAČNÍHO VZORCE"), check.line_faults);
    block(QStringLiteral("DIFERENCE MEZI VÝKONY V ÚČETNICTVÍ A V KALKULAČNÍM VZORCI"), check.output_faults);
    return lines;
}

} // namespace morvel::ledger
