/*
 * Lays out two cost summaries, by output and centre and by calculation unit, from rows that are
 * already summed per account. Both share one column layout and one grouping loop, summary_lines,
 * and differ in the callbacks that give the group key, the heading and the texts of a detail. A
 * LineWriter collects the print lines and keeps two levels of totals, for the synthetic account
 * and for the group. Headings, details and totals go into one dataset, and each line fills just
 * the fields of its kind.
 */
#include "ledger/core/costs/summary_print.h"

#include "ledger/core/costs/cost_print_frame.h"
#include "platform/report/dataset.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// Used as column indexes into the rows, so the order must stay that of kSummaryFields; FieldCount,
// as the last entry, gives the row length.
enum Field { Head1, Head2, Output, Centre, Account, Md, Dal, Units, Name, Label, Result, Colour, ResultColour,
             FieldCount };
const QStringList kSummaryFields{QStringLiteral("hlava1"), QStringLiteral("hlava2"), QStringLiteral("vykon"),
                          QStringLiteral("stred"),  QStringLiteral("ucet"),   QStringLiteral("md"),
                          QStringLiteral("dal"),    QStringLiteral("nj"),     QStringLiteral("nazev"),
                          QStringLiteral("popis"),  QStringLiteral("vysledek"), QStringLiteral("barva"),
                          QStringLiteral("barva_vysledku")};

// The limit is far smaller than for amounts, so that a small quantity such as 0.001 still prints.
QString unit_text(double x) {
    return std::fabs(x) < 1e-9 ? QStringLiteral("...") : format_number_auto(x);
}

// md1 and dal1 add up the group, md2 and dal2 the synthetic account within it. rows2 counts the
// details of that account.
struct LineWriter {
    std::shared_ptr<report::MemoryDataset> lines = std::make_shared<report::MemoryDataset>(kSummaryFields);
    AmountSum md1, dal1, md2, dal2;
    int rows2 = 0;
    QString colour;  // of the current block; blank prints black

    // Puts the block colour on each line, so the colour has to be set before the heading of a
    // block is added.
    void add(QVariantList row) {
        row[Colour] = colour;
        lines->add_row(row);
    }
    static QVariantList blank() { return QVariantList(FieldCount); }

    void heading(const QString& first, const QString& second) {
        QVariantList row = blank();
        row[Head1] = first;
        row[Head2] = second;
        add(row);
    }
    void detail(QVariantList row, const SummaryRow& r) {
        row[Md] = cost_amount_text(r.md);
        row[Dal] = cost_amount_text(r.dal);
        row[Units] = unit_text(r.nj1) + QStringLiteral(" / ") + unit_text(r.nj2);
        add(row);
        md1.add(r.md);
        dal1.add(r.dal);
        md2.add(r.md);
        dal2.add(r.dal);
        ++rows2;
    }
    void close_account(int su) {
        // The total of a single detail would only repeat it, so it is left out. The sums are
        // cleared in either case, otherwise they would run into the next account.
        if (rows2 >= 2) {
            QVariantList row = blank();
            row[Account] = QStringLiteral("%1:").arg(zero_pad(su, 3));
            row[Md] = cost_amount_text(md2.value());
            row[Dal] = cost_amount_text(dal2.value());
            add(row);
        }
        md2 = dal2 = AmountSum{};
        rows2 = 0;
    }
    void close_group() {
        QVariantList row = blank();
        row[Label] = QStringLiteral("součet:");
        row[Md] = format_grouped(md1.value());
        row[Dal] = format_grouped(dal1.value());
        const double md = md1.value(), dal = dal1.value();
        // With 1200 debit and 1500 credit the line shows a "ZISK" of 300 in black; with the sides
        // swapped it shows a "ZTRÁTA" of 300 in red. The difference is taken so that the printed
        // figure is not negative.
        row[Result] = dal > md ? QStringLiteral("ZISK ") + format_grouped(dal - md) + QStringLiteral(" Kč")
                               : QStringLiteral("ZTRÁTA ") + format_grouped(md - dal) + QStringLiteral(" Kč");
        row[ResultColour] = dal > md ? QStringLiteral("black") : QStringLiteral("red");
        add(row);
        add(blank());
        md1 = dal1 = AmountSum{};
    }
};

// Group 1 by `group_of`, group 2 by synthetic account inside it.
template <typename GroupOf, typename Heading, typename Detail>
std::shared_ptr<report::MemoryDataset> summary_lines(const QList<SummaryRow>& rows, GroupOf group_of, Heading heading,
                                                     Detail detail) {
    // Rows must come ordered by group and then by account, since each one is compared just with
    // the row before it; a group that returned later would get a second heading and total. For
    // accounts 501, 501, 502 in one group the output is a heading, two details, the total "501:",
    // one detail and the group total. An empty list gives no lines.
    LineWriter w;
    // -1 means that no group is open, so group_of has to return values from 0 up.
    qint64 group = -1;
    int su = -1;
    for (const SummaryRow& r : rows) {
        const qint64 g = group_of(r);
        if (g != group) {
            if (group >= 0) {
                // The old group is closed before heading runs, because heading may change the
                // colour and the closing lines still belong to the old block. The account total
                // comes first to stand above the group total.
                w.close_account(su);
                w.close_group();
            }
            group = g;
            su = -1;
            heading(w, r);
        } else if (r.su != su) {
            w.close_account(su);
        }
        // Updated after the tests above, so that close_account gets the number of the account just
        // finished.
        su = r.su;
        w.detail(detail(r), r);
    }
    if (group >= 0) {
        w.close_account(su);
        w.close_group();
    }
    return w.lines;
}

void add_columns(report::ReportBuilder& b, const char* first_top, const char* first_bottom, bool with_centre) {
    b.column_header(10);
    b.text(QString::fromUtf8(first_top), 0, 0, 16, 4.5);
    b.text(QString::fromUtf8(first_bottom), 0, 4.5, 16, 4.5);
    // Just the heading depends on with_centre; the "stred" field below is placed in both reports
    // and prints nothing where the rows leave it blank.
    if (with_centre) b.text(QStringLiteral("stred."), 17, 4.5, 12, 4.5);
    b.text(QStringLiteral("SU / AU"), 30, 4.5, 20, 4.5);
    b.text(QStringLiteral("zúčtováno  Kč"), 52, 0, 70, 4.5).center();
    b.text(QStringLiteral("MÁ  DÁTI"), 52, 4.5, 34, 4.5).right();
    b.text(QStringLiteral("DAL"), 88, 4.5, 34, 4.5).right();
    b.text(QStringLiteral("naturální  jednotky"), 124, 0, 50, 4.5).center();
    b.text(QStringLiteral("NJ 1  /  NJ 2 "), 124, 4.5, 50, 4.5).center();
    b.text(QStringLiteral("ú č e t   s l o v y"), 176, 4.5, 100, 4.5);
    b.line(0, 9.5, 277, 9.5);

    const QString block = QStringLiteral("barva");
    b.detail(4.5);
    // The headings lie over the columns from "vykon" to "nj", "popis" over "ucet" and "vysledek"
    // over "nazev". This works as long as no line fills two fields at the same place.
    b.field(QStringLiteral("hlava1"), 0, 0, 130, 4.5).bold().color_from(block);
    b.field(QStringLiteral("hlava2"), 132, 0, 145, 4.5).bold().color_from(block);
    b.field(QStringLiteral("vykon"), 0, 0, 16, 4.5).color_from(block);
    b.field(QStringLiteral("stred"), 17, 0, 12, 4.5).color_from(block);
    b.field(QStringLiteral("ucet"), 30, 0, 20, 4.5).color_from(block);
    b.field(QStringLiteral("popis"), 30, 0, 20, 4.5).bold().color_from(block);
    b.field(QStringLiteral("md"), 52, 0, 34, 4.5).right().color_from(block);
    b.field(QStringLiteral("dal"), 88, 0, 34, 4.5).right().color_from(block);
    b.field(QStringLiteral("nj"), 124, 0, 50, 4.5).center().color_from(block);
    b.field(QStringLiteral("nazev"), 176, 0, 101, 4.5).color_from(block);
    // Takes its own colour, so a loss stays red whatever the colour of its block.
    b.field(QStringLiteral("vysledek"), 176, 0, 101, 4.5).bold().color_from(QStringLiteral("barva_vysledku"));
}

report::DataSources sources_of(std::shared_ptr<report::MemoryDataset> lines, const FirmSetup& firm,
                               const CalculationHeading& h) {
    report::DataSources s = cost_print_sources(lines, firm, h.year, h.printed);
    s.set(QStringLiteral("obdobi"), h.period).set(QStringLiteral("omezeni"), h.restriction);
    return s;
}

} // namespace

// Amounts that would round to 0.00 print as dots: 0.004 and -0.004 give "...", 0.005 is formatted.
// Last year's costs use the same rule.
QString cost_amount_text(double x) {
    return std::fabs(x) < 0.005 ? QStringLiteral("...") : format_grouped(x);
}

report::Report account_summary_report() {
    report::ReportBuilder b(QStringLiteral("TForm40"), QStringLiteral("kalkulace"));
    b.landscape().margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_cost_print(b, 277, 40);
    b.text(QStringLiteral("PŘEHLED  NÁKLADŮ  A  VÝNOSŮ  NA  VÝKONY"), 0, 22, 277, 6).size(12).bold().center();
    b.field(QStringLiteral("obdobi"), 0, 28, 277, 5).center();
    b.field(QStringLiteral("omezeni"), 0, 33, 277, 5).center();
    add_columns(b, "výkon", "", true);
    end_cost_print(b, 277, QStringLiteral("<<<  konec tisku >>>"));
    return b.build();
}

report::DataSources account_summary_sources(const QList<SummaryRow>& rows, bool only_synthetic, const CostNames& names,
                                            const FirmSetup& firm, const CalculationHeading& heading) {
    // Output and centre are packed into one key, output 140 and centre 10 giving 140010. Pairs
    // stay distinct while centres lie between 0 and 999.
    auto lines = summary_lines(
        rows, [](const SummaryRow& r) { return qint64(r.output) * 1000 + r.centre; },
        [&](LineWriter& w, const SummaryRow& r) {
            // The summary value is tested before the names are searched, as it is no real output
            // and would otherwise be reported as unknown. The centre is handled alike.
            const QString output = r.output == all_outputs ? QStringLiteral("SUMÁŘ ZA VŠECHNY VÝKONY")
                                   : names.has_output(r.output) ? names.output(r.output)
                                                                : QStringLiteral("NEZNÁMÝ VÝKON");
            const QString centre = r.centre == all_centres ? QStringLiteral("SUMÁŘ ZA VŠECHNA STŘEDISKA")
                                   : names.has_centre(r.centre) ? names.centre(r.centre)
                                                                : QStringLiteral("NEZNÁMÉ STŘEDISKO");
            w.colour = cost_block_colour(r.output, r.centre);
            w.heading(output, centre);
        },
        [&](const SummaryRow& r) {
            QVariantList row = LineWriter::blank();
            // On summary rows the number is left blank, since the heading already says what they
            // cover.
            if (r.output != all_outputs) row[Output] = r.output;
            if (r.centre != all_centres) row[Centre] = r.centre;
            row[Account] = zero_pad(r.su, 3) + (only_synthetic ? QString() : QStringLiteral("/") + zero_pad(r.au, 3));
            // Without analytic accounts the name is looked up by SU alone among the model
            // accounts, otherwise by SU and AU together. The test comes first, so names are
            // fetched just for accounts that exist.
            const bool known = only_synthetic ? names.has_model_account(r.su) : names.has_account(r.su, r.au);
            row[Name] = !known ? QStringLiteral("NEZNÁMÝ ÚČET")
                        : only_synthetic ? names.model_account(r.su)
                                         : names.account(r.su, r.au);
            return row;
        });
    return sources_of(lines, firm, heading);
}

report::Report unit_summary_report() {
    report::ReportBuilder b(QStringLiteral("TForm100"), QStringLiteral("kalkulační jednotky"));
    b.landscape().margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_cost_print(b, 277, 40);
    b.text(QStringLiteral("PŘEHLED  NÁKLADŮ  A  VÝNOSŮ"), 0, 22, 277, 6).size(12).bold().center();
    b.text(QStringLiteral("PODLE  KALKULAČNÍCH  JEDNOTEK"), 0, 28, 277, 6).size(12).bold().center();
    // Stands lower than in the account summary because the title takes two lines here.
    b.field(QStringLiteral("obdobi"), 0, 34, 277, 5).center();
    add_columns(b, "kalkulační", "jednotka", false);
    end_cost_print(b, 277, QStringLiteral("<<<  konec tisku >>>"));
    return b.build();
}

report::DataSources unit_summary_sources(const QList<SummaryRow>& rows, const CostNames& names, const FirmSetup& firm,
                                         const CalculationHeading& heading) {
    // SummaryRow has no separate member for the unit, so output carries its number here and is
    // looked up with has_unit and unit. No colour is set, which leaves the blocks black.
    auto lines = summary_lines(
        rows, [](const SummaryRow& r) { return qint64(r.output); },
        [&](LineWriter& w, const SummaryRow& r) {
            w.heading(names.has_unit(r.output) ? names.unit(r.output) : QStringLiteral("NEZNÁMÁ KALKULAČNÍ JEDNOTKA"),
                      QString());
        },
        [&](const SummaryRow& r) {
            QVariantList row = LineWriter::blank();
            row[Output] = r.output;
            row[Account] = zero_pad(r.su, 3) + QStringLiteral("/") + zero_pad(r.au, 3);
            row[Name] = names.has_account(r.su, r.au) ? names.account(r.su, r.au) : QStringLiteral("NEZNÁMÝ ÚČET");
            return row;
        });
    // The unit layout has no "omezeni" field, so the restriction is emptied, on a copy because the
    // caller's heading is const.
    CalculationHeading h = heading;
    h.restriction.clear();
    return sources_of(lines, firm, h);
}

} // namespace morvel::ledger
