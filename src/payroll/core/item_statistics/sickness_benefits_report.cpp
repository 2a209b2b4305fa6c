/*
 * Lists the benefit rows of the chosen months, with the details decoded from each row's
 * fixed-position text, and totals them by sickness, care and maternity. sickness_benefits reads
 * and orders the rows, decodes them, and builds a sequence of benefit lines with a sum or blank
 * line after a group. sickness_benefits_sources turns that sequence into dataset rows for the
 * layout made by sickness_benefits_report. Lines refer to their rows by index, so report.rows must
 * keep its order once the lines exist. The kind of a record serves as an index into the sums and
 * texts, which is why undecodable records are handled before any such use.
 */
#include "payroll/core/item_statistics/sickness_benefits_report.h"

#include "payroll/core/item_statistics/statistics_prints.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace morvel::payroll {

namespace {

// Positions are 1-based and inclusive. The text must reach position `to`, so callers check its
// length first. The code limit of 128 refuses digits of other scripts, which isDigit alone would
// accept.
bool digits_or_blanks(const QString& t, int from, int to, bool blanks) {
    for (int i = from; i <= to; ++i) {
        const QChar c = t[i - 1];
        if (!(c.isDigit() && c.unicode() < 128) && !(blanks && c == QLatin1Char(' '))) return false;
    }
    return true;
}

// Position is 1-based. Blanks around the number are ignored; a text that is no number, or lies
// past the end, gives 0.
int number_at(const QString& t, int from, int length) {
    bool ok = false;
    const int n = t.mid(from - 1, length).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Indexed by the record's kind, so the order has to follow the kinds' values.
const char* const kind_texts[] = {"nemoc", "OCR", "pen. pomoc"};

QString whole(double x) { return format_grouped(x); }

} // namespace

// Accepts a text only if its fixed positions hold what the layout demands. Sickness and care need
// at least 40 characters, maternity 8. A text that fits neither returns the record as default
// constructed. The length tests come first in both conditions because the character tests index
// the text directly.
BenefitRecord decode_benefit_record(const QString& t) {
    BenefitRecord r;
    if (t.size() >= 40 && (t[0] == QLatin1Char('N') || t[0] == QLatin1Char('O')) && digits_or_blanks(t, 2, 5, true) &&
        digits_or_blanks(t, 6, 13, false) && digits_or_blanks(t, 14, 18, true) && digits_or_blanks(t, 19, 19, false) &&
        (t[19] == QLatin1Char(',') || t[19] == QLatin1Char('.')) && digits_or_blanks(t, 21, 40, false)) {
        r.kind = t[0] == QLatin1Char('N') ? BenefitRecord::Sickness : BenefitRecord::Care;
        r.document = t.mid(1, 4).trimmed();
        // Two pairs of day and month, without a year: "05031903" at positions 6-13 becomes "05.03.
        // - 19.03.".
        r.period = QStringLiteral("%1.%2. - %3.%4.").arg(t.mid(5, 2), t.mid(7, 2), t.mid(9, 2), t.mid(11, 2));
        r.daily_base = t.mid(13, 9).trimmed();
        // A text too short for the later bands has none of their days.
        const int days_at[] = {23, 26, 41, 50};
        const int per_day_at[] = {29, 35, 44, 53};
        for (int b = 0; b < 4; ++b) {
            // A band counts only if its six-digit daily amount fits completely. The four bands end
            // at 34, 40, 49 and 58, so a text of 45 characters has two bands, and the day count at
            // 41-43 is ignored.
            const bool whole_band = t.size() >= per_day_at[b] + 5;
            r.days[size_t(b)] = whole_band ? number_at(t, days_at[b], 3) : 0;
            r.per_day[size_t(b)] = whole_band ? number_at(t, per_day_at[b], 6) : 0;
            // The record's days are the sum over the bands: 3 and 11 give 14.
            r.calendar_days += r.days[size_t(b)];
        }
    } else if (t.size() >= 8 && t[0] == QLatin1Char('P') && digits_or_blanks(t, 2, 5, true) && digits_or_blanks(t, 6, 8, false)) {
        // Maternity has a single day count and no bands; its period and daily base are not filled.
        r.kind = BenefitRecord::Maternity;
        r.document = t.mid(1, 4).trimmed();
        r.calendar_days = number_at(t, 6, 3);
    }
    return r;
}

// Groups the rows by month or by employee and closes a group when the next row belongs to another.
// The totals by kind run over the whole selection, independently of the groups.
BenefitsReport sickness_benefits(store::Database& payroll, const StatisticsSelection& selection, bool by_month,
                                 bool employer_pays, int year) {
    BenefitsReport report;
    report.rows = read_selected_gross_rows(payroll, selection, selection.months(), QStringLiteral(" AND Modul = ?"), {4});
    // The stable sort keeps the order in which the rows were read within a month.
    if (by_month) std::stable_sort(report.rows.begin(), report.rows.end(), [](const StatisticsGrossRow& a, const StatisticsGrossRow& b) {
        return a.month < b.month;
    });
    std::array<AmountSum, 3> paid;
    std::array<AmountSum, 3> group;
    std::array<AmountSum, 3> workdays;
    // Takes the group's last row because the month in the sum text comes from it. When the
    // employer does not pay, the group gets an empty line as a spacer and the group sums are not
    // used.
    auto close_group = [&](const StatisticsGrossRow& last) {
        if (!employer_pays) {
            report.lines.push_back({});
            return;
        }
        const double s[] = {group[0].value(), group[1].value(), group[2].value()};
        // Cleared before the test below, so that tiny remainders of an unprinted group do not pass
        // into the next one.
        group = {};
        if (near_zero(s[0]) && near_zero(s[1]) && near_zero(s[2])) return;
        BenefitLine line;
        line.sum_text = (by_month ? QStringLiteral("Součet  za  %1 :  ").arg(month_name(last.month, year))
                                  : QStringLiteral("Součet  za  pracovníka:  ")) +
                        QStringLiteral("nemoc: %1 Kč,  OČR: %2 Kč,  peněžitá  pomoc: %3 Kč")
                            .arg(format_grouped(s[0]), format_grouped(s[1]), format_grouped(s[2]));
        report.lines.push_back(line);
    };
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const StatisticsGrossRow& r = report.rows[i];
        BenefitLine line;
        line.row = int(i);
        line.record = decode_benefit_record(r.text);
        const int kind = line.record.kind;
        // An undecodable row is listed, but its amount and days enter no sum, having no kind to be
        // counted under.
        if (kind == BenefitRecord::Undecodable) {
            report.lines.push_back(line);
        } else if (!(employer_pays && std::abs(r.paid) < 0.001)) {
            report.lines.push_back(line);
            paid[size_t(kind)].add(r.paid);
            group[size_t(kind)].add(r.paid);
            workdays[size_t(kind)].add(r.days_not_worked);
            report.days[size_t(kind)] += line.record.calendar_days;
        }
        const bool last = i + 1 == report.rows.size();
        // Tested for skipped rows too; otherwise a group whose last row is skipped would run into
        // the next one.
        const bool next_group = !last && (by_month ? report.rows[i + 1].month != r.month : report.rows[i + 1].employee != r.employee);
        if (last || next_group) close_group(r);
    }
    for (size_t k = 0; k < 3; ++k) {
        report.paid[k] = paid[k].value();
        report.workdays[k] = workdays[k].value();
    }
    return report;
}

report::Report sickness_benefits_report() {
    constexpr double width = 370;
    // The positions build on each other: the bands end at 150 + 4 * 44 = 326, the paid amount
    // starts at 327 and the days at 349, leaving 21 mm up to the width of 370.
    constexpr double band_x = 150, band_w = 44, paid_x = band_x + 4 * band_w + 1, days_x = paid_x + 22;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("nemocenské dávky"));
    b.paper(custom_paper(390, 305));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    begin_output_print(b, width);
    b.column_header(19);
    b.text(QStringLiteral("Pro nemocenské dávky zahájené v roce 2007 platí:"), band_x - 72, 0, 72, 4.5);
    // This upper line gives other meanings to the second, third and fourth band for benefits begun
    // in 2007; the first band has none.
    b.text(QStringLiteral("1. až 3. den"), band_x + band_w, 0, band_w, 4.5).center();
    b.text(QStringLiteral("4. až 14. den"), band_x + 2 * band_w, 0, band_w, 4.5).center();
    b.text(QStringLiteral("další dny"), band_x + 3 * band_w, 0, band_w, 4.5).center();
    std::vector<StatisticsColumn> columns = {{{"mě-", "síc", ""}, "mesic", 0, 8, true},
                                             {{"číslo", "pracovníka", ""}, "cislo", 9, 16, true},
                                             {{"", "j m é n o", ""}, "jmeno", 27, 44, false},
                                             {{"", "", ""}, "druh", 72, 16, false},
                                             {{"doklad", "číslo", ""}, "doklad", 88, 12, true},
                                             {{"neschopnost trvala", "od     do", ""}, "obdobi", 101, 30, false},
                                             {{"denní", "průměr", ""}, "zaklad", 131, 16, true}};
    const char* const bands[] = {"1.-3. den", "4.  až  30.  den", "31.  až  60.  den", "další dny"};
    // These names must match the ones sickness_benefits_sources puts together from a letter and
    // the band number.
    const char* const fields[4][3] = {{"d1", "k1", "c1"}, {"d2", "k2", "c2"}, {"d3", "k3", "c3"}, {"d4", "k4", "c4"}};
    for (int band = 0; band < 4; ++band) {
        const double x = band_x + band * band_w;
        b.text(QString::fromUtf8(bands[band]), x, 5, band_w, 4.5).center();
        // Right-aligned: "počet" reaches a millimetre back over the band's left edge.
        columns.push_back({{"", "", "počet"}, fields[band][0], x - 1, 9, true});
        // The three columns end at x + 43, a millimetre short of the next band, whose count column
        // starts there.
        columns.push_back({{"", "", "Kč na den"}, fields[band][1], x + 8, 15, true});
        columns.push_back({{"", "", "celkem Kč"}, fields[band][2], x + 23, 20, true});
    }
    columns.push_back({{"", "celkem", "proplaceno"}, "proplaceno", paid_x, 21, true});
    columns.push_back({{"", "celkem dny", "kal.  -  prac."}, "dny", days_x, width - days_x, true});
    add_statistics_headings(b, columns, 5);
    b.line(0, 18.5, width, 18.5);
    b.detail(4.5);
    add_statistics_fields(b, columns);
    // Lies over the other fields of the same line. That works because a sum line leaves those
    // empty, and a benefit line leaves this one empty.
    b.field(QStringLiteral("souhrn"), 27, 0, 300, 4.5).bold();
    b.summary(24);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("CELKOVÝ  SOUČET:"), 27, 2, 44, 4.5).bold();
    const char* const kinds[] = {"NEMOC:", "O Č R :", "peněžitá  pomoc:"};
    for (int k = 0; k < 3; ++k) {
        const double y = 2 + k * 5;
        b.text(QString::fromUtf8(kinds[k]), 72, y, 40, 4.5);
        // Gives names such as t_kc0 and t_dny2; the digit is the kind, and the data sources set
        // the same names.
        for (const char* v : {"kc", "dny", "prac"}) b.variable(QStringLiteral("t_%1%2").arg(QLatin1String(v)).arg(k));
        b.field(QStringLiteral("t_kc%1").arg(k), paid_x - 10, y, 31, 4.5).right().bold();
        b.field(QStringLiteral("t_dny%1").arg(k), days_x, y, 12, 4.5).right();
        b.field(QStringLiteral("t_prac%1").arg(k), days_x + 12, y, width - days_x - 12, 4.5).right();
    }
    end_output_print(b, width, 18);
    return b.build();
}

report::DataSources sickness_benefits_sources(const BenefitsReport& report, const StatisticsSelection& selection,
                                              const ledger::FirmSetup& firm, int year) {
    QStringList columns{QStringLiteral("mesic"), QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("druh"),
                        QStringLiteral("doklad"), QStringLiteral("obdobi"), QStringLiteral("zaklad")};
    for (int band = 1; band <= 4; ++band)
        for (const char* f : {"d", "k", "c"}) columns << QStringLiteral("%1%2").arg(QLatin1String(f)).arg(band);
    columns << QStringLiteral("proplaceno") << QStringLiteral("dny") << QStringLiteral("souhrn");
    auto ds = std::make_shared<report::MemoryDataset>(columns);
    for (const BenefitLine& l : report.lines) {
        QVariantList row;
        if (l.row < 0) {
            // Every column but the last gets a blank, so the sum text falls into "souhrn": 21
            // blanks for the 22 columns.
            for (int i = 0; i < columns.size() - 1; ++i) row << QString();
            row << l.sum_text;
            ds->add_row(row);
            continue;
        }
        const StatisticsGrossRow& r = report.rows[size_t(l.row)];
        const BenefitRecord& rec = l.record;
        row << r.month << r.employee << r.surname + QStringLiteral("  ") + r.first_name;
        if (rec.kind == BenefitRecord::Undecodable) {
            // The message stands in the "druh" column; the rest of the row is filled up to the
            // number of columns.
            row << QStringLiteral("větu nelze jednoznačně dekódovat");
            while (row.size() < columns.size()) row << QString();
            ds->add_row(row);
            continue;
        }
        row << QString::fromUtf8(kind_texts[rec.kind]) << rec.document << rec.period << rec.daily_base;
        for (int band = 0; band < 4; ++band) {
            const int days = rec.days[size_t(band)];
            // A maternity record has no bands and leaves their cells blank, while a band without
            // days in the other kinds is marked with dots.
            if (rec.kind == BenefitRecord::Maternity) row << QString() << QString() << QString();
            else if (days == 0) row << QStringLiteral("..") << QStringLiteral("...") << QStringLiteral("...");
            else row << days << whole(rec.per_day[size_t(band)]) << whole(double(days) * rec.per_day[size_t(band)]);
        }
        // Calendar days come from the decoded text, days not worked from the row itself. The final
        // empty text fills "souhrn".
        row << format_grouped(r.paid)
            << QStringLiteral("%1  -  %2").arg(rec.calendar_days).arg(general_amount(r.days_not_worked)) << QString();
        ds->add_row(row);
    }
    OutputHeading h;
    h.title = selection.numbered_title(QStringLiteral("PŘEHLED  VYPLACENÝCH  NEMOCENSKÝCH  DÁVEK  "), year);
    h.restriction = selection.restriction_line();
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    // Sets the footer variables declared in the layout; the index k is the kind, as in the sums.
    for (int k = 0; k < 3; ++k)
        sources.set(QStringLiteral("t_kc%1").arg(k), format_grouped(report.paid[size_t(k)]) + QStringLiteral(" Kč"))
            .set(QStringLiteral("t_dny%1").arg(k), QString::number(report.days[size_t(k)]))
            .set(QStringLiteral("t_prac%1").arg(k), general_amount(report.workdays[size_t(k)]));
    return sources;
}

} // namespace morvel::payroll
