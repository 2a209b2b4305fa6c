/*
 * Lays out the gross-wage overview and turns its rows into ready text lines. Everything in the
 * body, from entries to subtotals, captions and totals, is a row of one dataset printed by a
 * single detail band, so the grouping is done while the dataset is filled and not by the report.
 * The layout and the data meet through the field names and the detailed flag, which must be the
 * same for both calls. Rows have to arrive with each employee's entries together and, within them,
 * each column's, as gross_overview_rows sorts them.
 */
#include "payroll/core/outputs/gross_wage_overview.h"

#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/band_event.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

// Amounts this small print as dots, and hours this small are not used as a divisor.
bool zero_amount(double x) { return std::fabs(x) <= 0.001; }

// The values index both the captions and the arrays of sums, so their order must match
// kOverviewKindCaptions. OverviewKinds is the count and has to stay last.
enum OverviewKind { KindGross, KindSocial, KindNatural, KindOther, OverviewKinds };
// Any module other than 3, 4 and 5 counts as gross wage, including the standing salaries and
// evaluations, 101 and 102.
OverviewKind overview_kind(int module) {
    return module == 4 ? KindSocial : module == 3 ? KindNatural : module == 5 ? KindOther : KindGross;
}
const char* const kOverviewKindCaptions[OverviewKinds] = {"HRUBÁ  CELKEM", "SOCIÁLNÍ  DÁVKY", "NATURÁLNÍ  MZDA", "Náhrady"};

// The cells of one printed line; a heading or summary caption takes the whole line.
const QStringList kOverviewFields{QStringLiteral("radek"), QStringLiteral("prac"),     QStringLiteral("sloupec"),
                                  QStringLiteral("dny"),   QStringLiteral("hodiny"),   QStringLiteral("kc"),
                                  QStringLiteral("blok"),  QStringLiteral("stredisko"), QStringLiteral("datum"),
                                  QStringLiteral("slovy"), QStringLiteral("stroj"),    QStringLiteral("rozpis")};

// A printed line by its cells' field names; cells not named stay empty.
using OverviewLine = QHash<QString, QString>;
// Puts the cells in the order of kOverviewFields, the same list the dataset is created with. A
// misspelt field name in a line is dropped without notice.
QVariantList overview_cells(const OverviewLine& line) {
    QVariantList cells;
    for (const QString& f : kOverviewFields) cells << line.value(f);
    return cells;
}

// The two lines of a column's heading and the field it stands above. The same table feeds the page
// header and the caption lines printed after an employee's name, so both show the same words.
struct OverviewCaption {
    const char* first;
    const char* second;
    const char* field;
};
const OverviewCaption kOverviewCaptions[] = {
    {"pracov-", "ník", "prac"},      {"slou-", "pec", "sloupec"},   {"d  n  y", "odpr-neodpr.", "dny"},
    {"h o d i n y", "odpr - neodpr - vedl", "hodiny"}, {"Kč", "", "kc"}, {"číslo", "bloku", "blok"},
    {"střed.", "výkon", "stredisko"}, {"da-", "tum", "datum"},    {"sloupec slovy", "", "slovy"},
    {"stroj", "", "stroj"},          {"r  o  z  p  i  s", "t  e  x  t", "rozpis"},
};

// Left edge and width of a cell; a width of 0 means that the page does not have it.
struct OverviewGeometry {
    double x;
    double width;
};
// Where each cell stands on the basic (A4) and on the detailed page.
OverviewGeometry overview_cell(const QString& field, bool detailed) {
    // The first pair is for the basic page, the second for the detailed one. The last cells must
    // end at the widths used in gross_overview_report: 132 + 58 = 190 and 206 + 134 = 340. A field
    // not listed gets zeros and is treated as absent.
    static const QMap<QString, std::pair<OverviewGeometry, OverviewGeometry>> cells{
        {QStringLiteral("prac"), {{0, 11}, {0, 12}}},        {QStringLiteral("sloupec"), {{11, 7}, {12, 8}}},
        {QStringLiteral("dny"), {{18, 20}, {20, 22}}},        {QStringLiteral("hodiny"), {{38, 30}, {42, 36}}},
        {QStringLiteral("kc"), {{68, 24}, {78, 26}}},         {QStringLiteral("blok"), {{93, 11}, {106, 12}}},
        {QStringLiteral("stredisko"), {{104, 16}, {118, 16}}}, {QStringLiteral("datum"), {{120, 12}, {134, 12}}},
        {QStringLiteral("slovy"), {{132, 58}, {146, 46}}},    {QStringLiteral("stroj"), {{0, 0}, {192, 14}}},
        {QStringLiteral("rozpis"), {{0, 0}, {206, 134}}},
    };
    const auto c = cells.value(field);
    return detailed ? c.second : c.first;
}

} // namespace

// Builds the layout only; it holds no wage data. The detailed form adds the machine and breakdown
// cells and needs custom paper, as its 340 units of width are too many for the basic page.
report::Report gross_overview_report(bool detailed) {
    const double width = detailed ? 340 : 190;
    report::ReportBuilder b(detailed ? QStringLiteral("QuickRep2") : QStringLiteral("QuickRep1"), QStringLiteral("hrubé mzdy"));
    if (detailed) b.paper(custom_paper(360, 297));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), detailed ? 7.5 : 7});
    begin_output_print(b, width);
    // Declared here and filled by gross_overview_sources with "A" or "N".
    b.variable(QStringLiteral("zahlavi"));
    b.column_header(10, QStringLiteral("QRBand2"));
    // Only "N" hides the header band, so a missing value leaves it visible.
    b.on_print([](report::BandEvent& e) { e.set_band_visible(e.value_of(QStringLiteral("zahlavi")).toString() != QLatin1String("N")); });
    for (const OverviewCaption& c : kOverviewCaptions) {
        const OverviewGeometry g = overview_cell(QLatin1String(c.field), detailed);
        if (g.width <= 0) continue;
        b.text(QString::fromUtf8(c.first), g.x, 0, g.width, 4.5);
        if (*c.second) b.text(QString::fromUtf8(c.second), g.x, 4.5, g.width, 4.5);
    }
    b.line(0, 9.5, width, 9.5);
    b.detail(4);
    // This cell spans the whole line for names and captions. It has no entry in overview_cell,
    // which is why the loop below starts from the second field.
    b.field(QStringLiteral("radek"), 0, 0, width, 4).bold();
    for (const QString& f : kOverviewFields.mid(1)) {
        const OverviewGeometry g = overview_cell(f, detailed);
        if (g.width <= 0) continue;
        // One unit less than the column's width keeps neighbouring texts apart.
        b.field(f, g.x, 0, g.width - 1, 4);
        if (f == QLatin1String("kc") || f == QLatin1String("dny") || f == QLatin1String("hodiny") || f == QLatin1String("prac") ||
            f == QLatin1String("sloupec") || f == QLatin1String("blok"))
            b.right();
    }
    b.summary(8);
    end_output_print(b, width, 2);
    return b.build();
}

// Walks the rows with nested loops: employee, column, entry. Each column closes with a subtotal,
// each employee with totals by kind, and the report with its own totals and the control totals.
// With no rows the closing totals are still printed, those of the report as zeros.
report::DataSources gross_overview_sources(const std::vector<GrossOverviewRow>& rows, const GrossOverviewLookups& lookups,
                                           const GrossControlTotals& control, const GrossOverviewOptions& options,
                                           int month, const ledger::FirmSetup& firm, const QString& restriction, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(kOverviewFields);
    auto add = [&](const OverviewLine& l) { ds->add_row(overview_cells(l)); };
    auto whole = [&](const QString& text) { add({{QStringLiteral("radek"), text}}); };
    // The caption stands in the hours cell, directly left of the amount.
    auto amount = [&](const QString& caption, double x) {
        add({{QStringLiteral("hodiny"), caption}, {QStringLiteral("kc"), format_grouped(x)}});
    };
    // "CELKEM" under the kinds: the gross wage and the social benefits.
    auto total = [&](double x) {
        if (options.detailed)
            add({{QStringLiteral("slovy"), QStringLiteral("CELKEM:  ") + format_grouped(x) + QStringLiteral("  Kč")}});
        else
            add({{QStringLiteral("hodiny"), QStringLiteral("CELKEM")}, {QStringLiteral("kc"), format_grouped(x) + QStringLiteral(" Kč")}});
    };
    // Prints a line for each kind, zero ones too. The total beneath takes only gross wage and
    // social benefits; wages in kind and compensations are shown but not added.
    auto kind_lines = [&](const std::array<double, OverviewKinds>& kinds) {
        for (int k = 0; k < OverviewKinds; ++k) amount(QString::fromUtf8(kOverviewKindCaptions[k]), kinds[k]);
        total(sum_amounts({kinds[KindGross], kinds[KindSocial]}));
    };
    // Repeats the header's two lines as ordinary data rows, leaving out cells that the chosen page
    // does not have.
    auto caption_lines = [&] {
        OverviewLine first, second;
        for (const OverviewCaption& c : kOverviewCaptions) {
            if (overview_cell(QLatin1String(c.field), options.detailed).width <= 0) continue;
            first.insert(QLatin1String(c.field), QString::fromUtf8(c.first));
            second.insert(QLatin1String(c.field), QString::fromUtf8(c.second));
        }
        add(first);
        add(second);
    };
    auto code = [](int x) { return x == 0 ? QStringLiteral("..") : QString::number(x); };
    auto days = [](double x) { return zero_amount(x) ? QStringLiteral("..") : general_amount(x); };
    auto hours = [](double x) { return zero_amount(x) ? QStringLiteral("..  ") : general_amount(x); };

    std::array<AmountSum, OverviewKinds> report_kinds;
    // The step is missing on purpose: i jumps to j at the end of the body, the first row of the
    // next employee.
    for (size_t i = 0; i < rows.size();) {
        const GrossOverviewRow& head = rows[i];
        whole(QStringLiteral("%1  -  %2  %3").arg(head.employee).arg(head.surname.trimmed(), head.first_name.trimmed()));
        if (options.header_after_employee) caption_lines();
        std::array<AmountSum, OverviewKinds> kinds;
        AmountSum days_worked, days_not_worked, hours_worked, hours_not_worked, hours_secondary;
        size_t j = i;
        // The index j is shared with the inner loop, which moves it past one whole column. Both
        // loops test the employee, so a column number that the next employee also has does not run
        // on into their rows.
        while (j < rows.size() && rows[j].employee == head.employee) {
            const int column = rows[j].column;
            // Taken from the first row of the column; the whole column's subtotal is booked under
            // this kind.
            const OverviewKind kind = overview_kind(rows[j].module);
            AmountSum column_amount, column_hours;
            for (; j < rows.size() && rows[j].employee == head.employee && rows[j].column == column; ++j) {
                const GrossOverviewRow& r = rows[j];
                // Modules above 99 come from the pay list: they have no block number, so dots are
                // printed, and their name comes from the note instead of the column names.
                OverviewLine l{
                    {QStringLiteral("prac"), QString::number(r.employee)},
                    {QStringLiteral("sloupec"), QString::number(r.column)},
                    {QStringLiteral("blok"), r.module > 99 ? QStringLiteral(".. ") : QString::number(r.block)},
                    {QStringLiteral("slovy"),
                     r.module > 99 ? r.salary_name : lookups.column_names.value(r.column, QStringLiteral("neznámý sloupec"))},
                    {QStringLiteral("dny"), days(r.days_worked) + QStringLiteral("  ") + days(r.days_not_worked)},
                    {QStringLiteral("hodiny"), hours(r.hours_worked) + QStringLiteral("  ") + hours(r.hours_not_worked) +
                                                   QStringLiteral("  ") + hours(r.hours_secondary)},
                    {QStringLiteral("kc"), format_grouped(r.amount)},
                    {QStringLiteral("stredisko"), code(r.centre) + QStringLiteral("  ") + code(r.output)},
                    {QStringLiteral("datum"), r.date},
                };
                // On the basic page these two cells stay empty, as its layout has no place for
                // them.
                if (options.detailed) {
                    l.insert(QStringLiteral("stroj"), code(r.machine));
                    l.insert(QStringLiteral("rozpis"), gross_row_breakdown(r, lookups));
                }
                add(l);
                // The entry's own text gets a line of its own under the entry. Social benefits,
                // module 4, are left out.
                if (options.detailed && r.module != 4 && !r.text.trimmed().isEmpty())
                    add({{QStringLiteral("slovy"), r.text.trimmed()}});
                days_worked.add(r.days_worked);
                days_not_worked.add(r.days_not_worked);
                hours_worked.add(r.hours_worked);
                hours_not_worked.add(r.hours_not_worked);
                hours_secondary.add(r.hours_secondary);
                column_amount.add(r.amount);
                column_hours.add(r.hours_worked);
            }
            const double sum = column_amount.value();
            // Totals are built from these rounded subtotals, so they agree with the rounded
            // figures on the page. Columns of 100.002 and 200.30 round to 101 and 201 and add up
            // to 302, although the exact sum is 300.302.
            const double rounded = rounded_column_total(sum);
            OverviewLine subtotal{{QStringLiteral("dny"), QStringLiteral("Sloupec celkem:")},
                                  {QStringLiteral("kc"), format_grouped(sum)},
                                  {QStringLiteral("slovy"), QStringLiteral("zaokr.: ") + format_grouped(rounded)}};
            if (options.detailed) {
                const double h = column_hours.value();
                if (!zero_amount(h)) subtotal.insert(QStringLiteral("hodiny"), general_amount(h));
                // The average divides the unrounded sum by the hours worked, for example 5000 over
                // 40 hours gives 125. Without hours there is nothing to divide by, and a zero sum
                // would say nothing.
                if (!zero_amount(h) && !zero_amount(sum))
                    subtotal.insert(QStringLiteral("rozpis"), QStringLiteral("hodinový průměr: ") + format_grouped(sum / h) + QStringLiteral(" Kč"));
            }
            add(subtotal);
            kinds[kind].add(rounded);
            report_kinds[kind].add(rounded);
        }
        // Days and hours are summed over all of the employee's rows, whatever their kind, unlike
        // the amounts, which are kept by kind.
        add({{QStringLiteral("radek"), options.detailed ? QStringLiteral("SOUČET  ZA  PRACOV- NÍKA") : QStringLiteral("SOUČET  ZA  PRACOVNÍKA")},
             {QStringLiteral("dny"), general_amount(days_worked.value()) + QStringLiteral("  ") + general_amount(days_not_worked.value())},
             {QStringLiteral("hodiny"), format_grouped(hours_worked.value()) + QStringLiteral("  ") +
                                            format_grouped(hours_not_worked.value()) + QStringLiteral("  ") +
                                            format_grouped(hours_secondary.value())}});
        kind_lines({kinds[0].value(), kinds[1].value(), kinds[2].value(), kinds[3].value()});
        whole(QStringLiteral("zde  rozstřihněte"));
        i = j;
    }
    // Covers only the employees that passed the filter, again from the rounded subtotals.
    whole(QStringLiteral("CELKOVÝ  SOUČET:   (jen pracovníci ze sestavy)"));
    kind_lines({report_kinds[0].value(), report_kinds[1].value(), report_kinds[2].value(), report_kinds[3].value()});
    // These figures come from the whole pay list without column rounding, so they can differ from
    // the totals above even when nobody was filtered out.
    whole(QStringLiteral("KONTROLNÍ  SOUČET:   (všichni pracovníci podle výplatní listiny)"));
    amount(QStringLiteral("HRUBÁ  CELKEM"), control.gross);
    amount(QStringLiteral("SOCIÁLNÍ  DÁVKY"), control.social_benefits);
    amount(QStringLiteral("NATURÁLNÍ  MZDA"), control.natural);
    amount(QStringLiteral("CELKEM"), sum_amounts({control.gross, control.social_benefits}));

    OutputHeading h;
    h.title = QStringLiteral("PŘEHLED  HRUBÝCH  MEZD  za období ") + month_name(month, year);
    h.restriction = restriction;
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    // Must be set after the sources are created and use the letters that the header band's print
    // handler tests.
    sources.set(QStringLiteral("zahlavi"), options.header_on_each_page ? QStringLiteral("A") : QStringLiteral("N"));
    return sources;
}

} // namespace morvel::payroll
