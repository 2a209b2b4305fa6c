/*
 * Sums hours and crowns by cost centre and activity for the chosen months and lays them out in
 * month columns. cost_centre_summary_refusal is the check to run first, as the reading relies on
 * the month tables it looks for. cost_centre_month_rows gives the rows of one month; the rows of
 * the chosen months go together into cost_centre_summary, which sorts them and builds the lines
 * and totals. The report and its sources meet through field and variable names, and the paper
 * width decides how many columns are drawn.
 */
#include "payroll/core/outputs/cost_centre_summary.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/grouped_number.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <cmath>

namespace morvel::payroll {

namespace {

// Left edge and pitch of the month columns; the header, detail and summary bands share them so
// that the figures line up, and the number of columns that fit is derived from them.
constexpr double centre_value_x = 74;
constexpr double centre_value_w = 21;

bool centre_near_zero(double x) { return std::fabs(x) < 0.001; }

// -1 is the key that MonthReader::write puts in when centres or activities are taken together.
QString centre_key_text(int key) { return key == -1 ? QStringLiteral("..") : QString::number(key); }

QString centre_hours_text(double x) { return grouped_number(shortest_decimal_text(x)); }

// A number in a fixed place of a pay-list note, written with the decimal comma.
double note_decimal(const QString& text) {
    return text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Collects the rows of one month and remembers what is needed to place the remainder at the end:
// the crowns handed out so far and the pair with the largest single amount. It holds the options
// by reference, so they must outlive it.
struct MonthReader {
    const CostCentreOptions& options;
    int month;
    std::vector<CostCentreRow> rows;
    double distributed = 0;
    // Starts far below real amounts so that the first one wins even if it is zero or negative.
    double largest = -999999999.99;
    int largest_centre = 0;
    int largest_activity = 0;

    // Drops a row with neither hours nor crowns. The keys are replaced by -1 here and nowhere
    // earlier, so largestAmong still sees the real centre and activity.
    void write(int centre, int activity, double hours, double crowns) {
        if (centre_near_zero(hours) && centre_near_zero(crowns)) return;
        rows.push_back({month, options.centres_together ? -1 : centre, options.activities_together ? -1 : activity, hours,
                        round_decimal(crowns, 2, DecimalRounding::HalfEven)});
    }
    void largestAmong(double crowns, int centre, int activity) {
        // Strictly greater, so of equal amounts the first one read keeps the remainder.
        if (crowns > largest) {
            largest = crowns;
            largest_centre = centre;
            largest_activity = activity;
        }
    }
};

} // namespace

// Missing tables are gathered over all chosen months before refusing, so the user sees the full
// list at once.
QString cost_centre_summary_refusal(store::Database& payroll, const CostCentreOptions& options) {
    if (options.months.isEmpty()) return QStringLiteral("Nevybrali jste žádný měsíc pro sumarizaci - nelze pokračovat.");
    QString missing;
    for (int m : options.months)
        for (const char* stem : {"Hrube", "Listin"})
            if (!payroll.tableExists(month_table_name(QLatin1String(stem), m)))
                missing += QStringLiteral("- nebyl nalezen soubor \"%1.DB\"\n")
                               .arg(month_table_name(QLatin1String(stem), m).toUpper());
    if (!missing.isEmpty())
        return QStringLiteral("Sestavu nelze zpracovat, protože:\n\n") + missing + QStringLiteral("\nNelze pokračovat");
    if (!options.crowns && !options.any_hours()) return QStringLiteral("Nevybrali jste, co sumarizovat - nelze pokračovat.");
    return {};
}

std::vector<CostCentreRow> cost_centre_month_rows(store::Database& payroll, const CostCentreOptions& options, int month) {
    MonthReader r{options, month, {}};
    QVariantList params;
    // The same condition and parameters serve the three statements below, so that the remainder
    // compares sums over the same employees.
    const QString filter = options.filter.condition(QStringLiteral("Cislo_pracovnika"), params);

    // Entries without a centre or activity fall under 0, together with those really entered as 0.
    // TOTAL gives 0 rather than NULL when a group has no values.
    store::Query gross = payroll.query(
        QStringLiteral("SELECT IFNULL(Stredisko, 0) AS s, IFNULL(Vykon, 0) AS v, TOTAL(Hod_od), TOTAL(Hod_neod), "
                       "TOTAL(Hod_vedl), TOTAL(Kc_cel) FROM %1 WHERE Modul = 1%2 GROUP BY s, v ORDER BY s, v")
            .arg(month_table_name(QStringLiteral("Hrube"), month), filter),
        params);
    while (gross.next()) {
        const int centre = gross.value(0).toInt();
        const int activity = gross.value(1).toInt();
        const double kc = gross.value(5).toDouble();
        const double crowns = options.crowns ? kc : 0;
        double hours = 0;
        if (options.hours_worked) hours += gross.value(2).toDouble();
        if (options.hours_not_worked) hours += gross.value(3).toDouble();
        if (options.hours_secondary) hours += gross.value(4).toDouble();
        r.write(centre, activity, hours, crowns);
        r.largestAmong(crowns, centre, activity);
        // Counts the full crowns of the group, even one whose row write() leaves out.
        r.distributed += kc;
    }

    const QString pay_list = month_table_name(QStringLiteral("Listin"), month);
    store::Query salaries = payroll.query(
        QStringLiteral("SELECT Poznamka, Hodnota FROM %1 WHERE (substr(Poznamka, 1, 7) = 'ST PLAT' OR "
                       "substr(Poznamka, 1, 5) = 'OS OH')%2 ORDER BY Pocitadlo")
            .arg(pay_list, filter),
        params);
    while (salaries.next()) {
        const QString note = salaries.value(0).toString();
        // The query lets through two kinds of note; hours are read from "ST PLAT" alone, while "OS
        // OH" brings just crowns.
        const bool salary = note.startsWith(QLatin1String("ST PLAT"));
        if (!options.crowns && !options.hours_worked) continue;
        // The note has fixed places, counted from 0: centre at 9-10, activity at 12-14, hours at
        // 25-34. "ST PLAT  05 012" gives centre 5 and activity 12. A blank place reads as 0.
        const int centre = note.mid(9, 2).trimmed().toInt();
        const int activity = note.mid(12, 3).trimmed().toInt();
        double crowns = 0;
        if (options.crowns) {
            crowns = salaries.value(1).toDouble();
            r.distributed += crowns;
            r.largestAmong(crowns, centre, activity);
        }
        const double hours = options.hours_worked && salary ? note_decimal(note.mid(25, 10)) : 0;
        r.write(centre, activity, hours, crowns);
    }

    // Whatever the pay list's total has beyond the amounts already handed out goes to one pair, so
    // the month's crowns agree with the pay list. With a total of 50 000 and 48 500 distributed, 1
    // 500 is added as a row without hours. The difference may be negative; one under 0.001 is
    // dropped by write(). If no amount was read, the pair is 0 and 0.
    if (options.crowns) {
        const double total =
            payroll.scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE Modul = 2%2").arg(pay_list, filter), params)
                .toDouble();
        r.write(r.largest_centre, r.largest_activity, 0, total - r.distributed);
    }
    return r.rows;
}

// Walks the sorted rows once, adding every row to the sums of its inner group, its outer group and
// the whole, and emits lines whenever a group ends.
CostCentreSummary cost_centre_summary(std::vector<CostCentreRow> rows, const CostCentreOptions& options) {
    CostCentreSummary s;
    s.months.fill(-1);
    int used = 0;
    for (int m : options.months)
        if (used < 12) s.months[size_t(used++)] = m;
    // The total column follows the last month directly: months 1, 2 and 3 give 1, 2, 3, 100 and
    // then -1 nine times. At most twelve months are taken, so the index stays within the thirteen
    // columns.
    s.months[size_t(used)] = 100;

    auto outer_of = [&](const CostCentreRow& r) { return options.activity_first ? r.activity : r.centre; };
    auto inner_of = [&](const CostCentreRow& r) { return options.activity_first ? r.centre : r.activity; };
    // Group ends are found by comparing neighbouring rows, so rows with the same keys must be
    // adjacent.
    std::stable_sort(rows.begin(), rows.end(), [&](const CostCentreRow& a, const CostCentreRow& b) {
        if (outer_of(a) != outer_of(b)) return outer_of(a) < outer_of(b);
        if (inner_of(a) != inner_of(b)) return inner_of(a) < inner_of(b);
        return a.month < b.month;
    });

    std::array<long double, 13> inner_hours{}, inner_crowns{}, outer_hours{}, outer_crowns{}, all_hours{}, all_crowns{};
    // Emits the lines of a finished group and then clears the sums it was given, so the next group
    // starts from zero. The overall sums are never passed in and keep growing to the end.
    auto lines_of = [&](std::array<long double, 13>& hours, std::array<long double, 13>& crowns, const QString& centre,
                        const QString& activity, const QString& heading) {
        if (!heading.isEmpty()) s.lines.push_back({CostCentreLine::Heading, {}, {}, heading, {}});
        CostCentreLine h{CostCentreLine::Hours, centre, activity, QStringLiteral("hodiny:"), {}};
        CostCentreLine k{CostCentreLine::Crowns, centre, activity, QStringLiteral("Kč:"), {}};
        for (int j = 0; j < 13; ++j) {
            h.sums[size_t(j)] = double(hours[size_t(j)]);
            k.sums[size_t(j)] = double(crowns[size_t(j)]);
        }
        if (options.any_hours()) s.lines.push_back(h);
        if (options.crowns) s.lines.push_back(k);
        // A default line has the kind Spacer and prints as an empty row.
        s.lines.push_back({});
        hours.fill(0);
        crowns.fill(0);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const CostCentreRow& r = rows[i];
        for (int j = 0; j < 13; ++j) {
            // A row counts in the column of its month and in the total column: with months 1, 2
            // and 3, a row of month 2 goes to the second and fourth columns. Unused columns hold
            // -1 and match no month.
            if (s.months[size_t(j)] != r.month && s.months[size_t(j)] != 100) continue;
            for (auto* sums : {&inner_hours, &outer_hours, &all_hours}) (*sums)[size_t(j)] += r.hours;
            for (auto* sums : {&inner_crowns, &outer_crowns, &all_crowns}) (*sums)[size_t(j)] += r.crowns;
        }
        const bool last = i + 1 == rows.size();
        const bool outer_ends = last || outer_of(rows[i + 1]) != outer_of(r);
        // An outer change also ends the inner group, even if the inner key stays the same. Testing
        // outer_ends first keeps rows[i + 1] from being read after the last row.
        if (outer_ends || inner_of(rows[i + 1]) != inner_of(r))
            lines_of(inner_hours, inner_crowns, centre_key_text(r.centre), centre_key_text(r.activity), {});
        if (outer_ends)
            lines_of(outer_hours, outer_crowns, {}, {},
                     options.activity_first
                         ? QStringLiteral("součet  za  výkon  %1 :").arg(centre_key_text(r.activity))
                         : QStringLiteral("součet  za  středisko  %1 :").arg(centre_key_text(r.centre)));
    }
    for (int j = 0; j < 13; ++j) {
        s.hours[size_t(j)] = double(all_hours[size_t(j)]);
        s.crowns[size_t(j)] = double(all_crowns[size_t(j)]);
    }
    return s;
}

// From five to eleven months the page grows by 21 a month, the pitch of the value columns: 227 for
// five, 353 for eleven.
int cost_centre_paper_width(int months) {
    if (months == 12) return 380;
    if (months >= 5 && months <= 11) return 227 + (months - 5) * 21;
    return 210;
}

report::Report cost_centre_summary_report(int paper_width) {
    const double width = paper_width - 20;
    // Whole columns that fit beside the labels, the margins of 10 on both sides being taken off
    // first. Paper 210 gives (190 - 74) / 21, so 5: four months and the total. Paper 380 gives 13.
    // Changing the column pitch or the widths above can push the total off the page.
    const int places = std::min(13, int((width - centre_value_x) / centre_value_w));
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("sumář za střediska a výkony"));
    b.paper(custom_paper(paper_width, 305));
    b.margins(10, 10, 10, 10);
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.variable(QStringLiteral("trideni"));
    b.column_header(11);
    b.field(QStringLiteral("trideni"), 0, 0, 72, 4.5);
    b.text(QStringLiteral("středisko"), 0, 5, 14, 4.5).right().size(7);
    b.text(QStringLiteral("výkon"), 15, 5, 12, 4.5).right().size(7);
    for (int j = 0; j < places; ++j) {
        const QString v = QStringLiteral("m%1").arg(j + 1);
        b.variable(v);
        b.field(v, centre_value_x + j * centre_value_w, 5, centre_value_w - 1, 4.5).right().size(7);
    }
    b.line(0, 10, width, 10);
    b.detail(4.5);
    b.field(QStringLiteral("stredisko"), 0, 0, 14, 4.5).right();
    b.field(QStringLiteral("vykon"), 15, 0, 12, 4.5).right();
    b.field(QStringLiteral("popis"), 29, 0, 43, 4.5);
    // Lies over the three fields before it; a row fills either this heading or those, never both.
    b.field(QStringLiteral("skupina"), 0, 0, 72, 4.5).bold();
    for (int j = 0; j < places; ++j)
        b.field(QStringLiteral("s%1").arg(j + 1), centre_value_x + j * centre_value_w, 0, centre_value_w - 1, 4.5).right();
    b.summary(20);
    b.line(0, 0.5, width, 0.5);
    b.variable(QStringLiteral("popis_hodiny"));
    b.variable(QStringLiteral("popis_kc"));
    b.field(QStringLiteral("popis_hodiny"), 0, 2, 72, 5).bold();
    b.field(QStringLiteral("popis_kc"), 0, 7, 72, 5).bold();
    for (int j = 0; j < places; ++j) {
        // Hours on the upper line (th1, th2 ...), crowns 5 lower (tk1, tk2 ...). They are
        // variables because the grand totals are not dataset rows.
        for (int line = 0; line < 2; ++line) {
            const QString v = QStringLiteral("%1%2").arg(line == 0 ? QStringLiteral("th") : QStringLiteral("tk")).arg(j + 1);
            b.variable(v);
            b.field(v, centre_value_x + j * centre_value_w, 2 + 5 * line, centre_value_w - 1, 5).right().bold();
        }
    }
    end_output_print(b, width, 13);
    return b.build();
}

// Supplies values for all thirteen columns whatever the paper width; the report shows as many as
// it has places for.
report::DataSources cost_centre_summary_sources(const CostCentreSummary& summary, const CostCentreOptions& options,
                                                const ledger::FirmSetup& firm, int year) {
    QStringList fields{QStringLiteral("stredisko"), QStringLiteral("vykon"), QStringLiteral("popis"), QStringLiteral("skupina")};
    for (int j = 1; j <= 13; ++j) fields << QStringLiteral("s%1").arg(j);
    auto ds = std::make_shared<report::MemoryDataset>(fields);
    for (const CostCentreLine& l : summary.lines) {
        QVariantList row;
        if (l.kind == CostCentreLine::Heading) row = {QString(), QString(), QString(), l.caption};
        else row = {l.centre, l.activity, l.caption, QString()};
        for (int j = 0; j < 13; ++j) {
            QString cell;
            // Columns marked -1 stay blank instead of showing zeros, and heading and spacer lines
            // get no figures at all.
            if (summary.months[size_t(j)] != -1 && l.kind == CostCentreLine::Hours) cell = centre_hours_text(l.sums[size_t(j)]);
            if (summary.months[size_t(j)] != -1 && l.kind == CostCentreLine::Crowns) cell = format_grouped(l.sums[size_t(j)]);
            row << cell;
        }
        ds->add_row(row);
    }
    OutputHeading h;
    h.title = QStringLiteral("SUMÁŘ  PODLE  STŘEDISEK  A  VÝKONŮ");
    h.restriction = options.filter.restriction.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ")
                                                         : QStringLiteral("OMEZENÍ: ") + options.filter.restriction;
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    sources.set(QStringLiteral("trideni"), options.activity_first ? QStringLiteral("tříděno:  výkon - středisko")
                                                                  : QStringLiteral("tříděno:  středisko - výkon"))
        .set(QStringLiteral("popis_hodiny"), options.any_hours() ? QStringLiteral("hodiny celkem:") : QString())
        .set(QStringLiteral("popis_kc"), options.crowns ? QStringLiteral("Kč celkem:") : QString());
    for (int j = 0; j < 13; ++j) {
        const int m = summary.months[size_t(j)];
        // 100 must be tested before the month name is asked for, since it is positive too.
        sources.set(QStringLiteral("m%1").arg(j + 1), m == 100 ? QStringLiteral("CELKEM") : m > 0 ? month_name(m, year) : QString());
        const bool used = m != -1;
        sources.set(QStringLiteral("th%1").arg(j + 1),
                    used && options.any_hours() ? centre_hours_text(summary.hours[size_t(j)]) : QString())
            .set(QStringLiteral("tk%1").arg(j + 1), used && options.crowns ? format_grouped(summary.crowns[size_t(j)]) : QString());
    }
    return sources;
}

} // namespace morvel::payroll
