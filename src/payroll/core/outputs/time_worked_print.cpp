/*
 * Turns the summed employees into plain text lines and defines the reports that print them, one
 * line per detail row. The calendar layout sets the days out by weeks from month_grid; the
 * one-line layout places them by the columns that day_slots computes once for the month. Alignment
 * rests on character counts alone, so a piece of text that changes width shifts all that follows
 * it on its line. The report and its data sources must be made for the same layout, since only the
 * one-line report has the header variables that the sources fill.
 */
#include "payroll/core/outputs/time_worked.h"

#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

#include <QDate>

#include <cmath>
#include <type_traits>

namespace morvel::payroll {

namespace {

// Looks at one number, unlike worked_nothing for a pair, because days and hours are printed on
// separate lines and either may be zero alone.
bool nothing_worked(double x) { return std::fabs(x) <= 0.001; }

QString heading_of(const TimeWorkedEmployee& e) {
    return QStringLiteral("%1  -  %2  %3").arg(e.employee).arg(e.surname, e.first_name);
}

// Eight blanks stand over the label column of value_line, then each day takes eight characters:
// two digits, a point and five blanks. calendar_value has the same width, so values fall under
// their dates.
QString week_line(const std::array<int, 42>& grid, int week) {
    QString line = QStringLiteral("        ");
    for (int p = week * 7; p < week * 7 + 7; ++p)
        line += grid[p] == 0 ? QStringLiteral("        ") : QStringLiteral("%1.     ").arg(grid[p], 2, 10, QLatin1Char('0'));
    return line;
}

QString value_line(const QString& label, const TimeWorkedEmployee& e, const std::array<int, 42>& grid, int week, bool hours) {
    QString line = label.leftJustified(8);
    for (int p = week * 7; p < week * 7 + 7; ++p) {
        const int day = grid[p];
        line += day == 0 ? QStringLiteral("        ") : calendar_value(hours ? e.by_day[day - 1].hours : e.by_day[day - 1].days);
    }
    return line;
}

bool week_has_days(const std::array<int, 42>& grid, int week) {
    for (int p = week * 7; p < week * 7 + 7; ++p)
        if (grid[p] != 0) return true;
    return false;
}

// Six columns of eighteen characters under their captions.
template <class T> QString recap_row(const QString& label, const std::array<T, 6>& cells) {
    // The label takes 10 characters and each cell 16 plus two blanks. Captions and amounts go
    // through the same code so that their columns cannot drift apart.
    QString line = label.leftJustified(10);
    for (const T& c : cells) {
        // The branch is picked at compile time because captions are UTF-8 bytes and amounts are
        // numbers. Captions are decoded before they are padded, so an accented letter counts as
        // one character.
        if constexpr (std::is_same_v<T, double>)
            line += general_amount(c).rightJustified(16) + QStringLiteral("  ");
        else
            line += QString::fromUtf8(c).rightJustified(16) + QStringLiteral("  ");
    }
    return line;
}

void calendar_block(const TimeWorkedEmployee& e, const std::array<int, 42>& grid, QStringList& lines) {
    lines << heading_of(e) << QStringLiteral("         PO      ÚT      ST      ČT      PÁ      SO      NE");
    for (int week = 0; week < 6; ++week) {
        // Four weeks are printed for any month, the fifth and sixth only when they hold a day. A
        // 28-day February beginning on Monday stops after four; a 31-day month beginning on
        // Saturday needs all six.
        if (week >= 4 && !week_has_days(grid, week)) continue;
        lines << week_line(grid, week) << value_line(QStringLiteral("dny:"), e, grid, week, false)
              << value_line(QStringLiteral("hodiny:"), e, grid, week, true);
    }
    lines << QStringLiteral("REKAPITULACE  ZA  PRACOVNÍKA")
          << recap_row<const char*>({}, {"celkem v", "jiné", "datum", "C E L K E M", "z   t  o  h  o", ""})
          << recap_row<const char*>({}, {"kalendáři", "datum", "nezadané", "", "pracovní dny", "So, Ne"});
    // The total takes in all three kinds of entry, while the working-day and weekend columns
    // divide only those in the month. With 20 days in the month, 1 under another date and 2
    // undated, the total is 23 but the last two columns add up to 20.
    const DaysAndHours total{sum_amounts({e.in_month.days, e.other_date.days, e.no_date.days}),
                             sum_amounts({e.in_month.hours, e.other_date.hours, e.no_date.hours})};
    lines << recap_row<double>(QStringLiteral("dny:"), {e.in_month.days, e.other_date.days, e.no_date.days, total.days, e.working_days.days,
                                                e.weekend.days})
          << recap_row<double>(QStringLiteral("hodiny:"), {e.in_month.hours, e.other_date.hours, e.no_date.hours, total.hours,
                                                   e.working_days.hours, e.weekend.hours})
          << QString();
}

// Where each day's three characters begin on the wide print's lines, a "|" after each Sunday.
struct DaySlots {
    std::vector<int> start;  // by day - 1
    int width = 0;
    std::vector<int> bars;   // columns of the "|"
};
DaySlots day_slots(int month, int year) {
    DaySlots s;
    int column = 8;  // after the line's label
    const int days = QDate(year, month, 1).daysInMonth();
    // In a month beginning on Saturday, day 1 starts at column 8, day 2 at 11, the bar stands at
    // 14 and day 3 starts at 15. The bar takes a column of its own, so a day's start cannot be
    // worked out as 8 + 3 * (day - 1).
    for (int day = 1; day <= days; ++day) {
        s.start.push_back(column);
        column += 3;
        if (QDate(year, month, day).dayOfWeek() == 7) s.bars.push_back(column++);
    }
    s.width = column + 6;
    return s;
}

QString blank_with_bars(const DaySlots& s) {
    QString line(s.width, QLatin1Char(' '));
    // Bars lie below the final column count, so they fall inside the width. Writers of values and
    // headers overwrite characters in place, which keeps the bars where they are.
    for (int bar : s.bars) line[bar] = QLatin1Char('|');
    return line;
}

// A value of the odd (or even) days in six characters ending under its day: the day before's
// three, which that line leaves empty, and its own.
QString day_values_line(const TimeWorkedEmployee& e, const DaySlots& s, bool odd, bool hours) {
    QString line = blank_with_bars(s);
    for (int day = odd ? 1 : 2; day <= int(s.start.size()); day += 2) {
        const DaysAndHours& d = e.by_day[day - 1];
        const double v = hours ? d.hours : d.days;
        // The text must have exactly six characters, one for each place below. A zero becomes a
        // point in the middle of the day's own three.
        const QString text = (nothing_worked(v) ? QStringLiteral("    . ") : general_amount(v).rightJustified(6)).right(6);
        // Day 1 has no day before it, so it borrows columns 5 to 7 from the label's area.
        const int before = day > 1 ? s.start[day - 2] : s.start[0] - 3;
        // The places are listed singly because a bar may part the two halves: if the day before is
        // a Sunday starting at 11, the value uses 11 to 13 and 15 to 17 and leaves the bar at 14
        // alone.
        const int places[] = {before, before + 1, before + 2, s.start[day - 1], s.start[day - 1] + 1, s.start[day - 1] + 2};
        for (int k = 0; k < 6; ++k) line[places[k]] = text[k];
    }
    return line;
}

QStringList wide_header(int month, int year) {
    const DaySlots s = day_slots(month, year);
    QString odd = blank_with_bars(s), even = blank_with_bars(s), names = blank_with_bars(s), rule = blank_with_bars(s);
    // Sunday comes first because Qt numbers it 7 and 7 % 7 is 0; Wednesday, 3, reads the two
    // letters at position 6, "St".
    static const QString weekdays = QStringLiteral("NePoÚtStČtPáSo");
    // The rule starts at column 5, where the six characters of day 1 begin.
    rule.replace(5, 3, QStringLiteral("---"));
    for (int day = 1; day <= int(s.start.size()); ++day) {
        const int at = s.start[day - 1];
        (day % 2 ? odd : even).replace(at, 3, QStringLiteral("%1.").arg(day, 2));
        names.replace(at, 3, weekdays.mid((QDate(year, month, day).dayOfWeek() % 7) * 2, 2) + QLatin1Char(' '));
        rule.replace(at, 3, QStringLiteral("---"));
    }
    return {odd, even, names, rule};
}

void line_block(const TimeWorkedEmployee& e, const DaySlots& s, QStringList& lines) {
    auto dots = [](double x, const QString& zero) { return nothing_worked(x) ? zero : general_amount(x); };
    lines << heading_of(e);
    // Gives four lines: odd days' days and hours, then even days' days and hours. Both labels have
    // seven characters, the number they replace, so the day columns do not move.
    for (bool odd : {true, false})
        for (bool hours : {false, true})
            lines << day_values_line(e, s, odd, hours).replace(0, 7, hours ? QStringLiteral("hodiny:") : QStringLiteral("dny:   "));
    const double days = sum_amounts({e.in_month.days, e.other_date.days, e.no_date.days});
    const double hours = sum_amounts({e.in_month.hours, e.other_date.hours, e.no_date.hours});
    lines << QStringLiteral("Rekapitulace za pracovníka:  dny / hodiny:  celkem v kalendáři: %1 / %2   jiné datum: %3 / %4"
                            "   datum nezadané: %5 / %6   CELKEM: %7 / %8")
                 .arg(dots(e.in_month.days, QStringLiteral("..")), dots(e.in_month.hours, QStringLiteral("...")),
                      dots(e.other_date.days, QStringLiteral("..")), dots(e.other_date.hours, QStringLiteral("...")),
                      dots(e.no_date.days, QStringLiteral("..")), dots(e.no_date.hours, QStringLiteral("...")),
                      general_amount(days), general_amount(hours))
          << QStringLiteral("z toho: prac.dny: %1 / %2   So, Ne: %3 / %4")
                 .arg(general_amount(e.working_days.days), general_amount(e.working_days.hours), general_amount(e.weekend.days),
                      general_amount(e.weekend.hours))
          << QString();
}

report::Report time_worked_report(bool calendar) {
    const double width = calendar ? 190 : 340;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("odpracovaná doba"));
    if (!calendar) b.paper(custom_paper(360, 297));
    // The lines are laid out by characters, as on the form: a font of fixed width.
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans Mono"), calendar ? 7 : 6.5});
    begin_output_print(b, width);
    if (!calendar) {
        // These names must match the ones time_worked_sources sets; the column header prints their
        // values.
        for (const char* v : {"dny_liche", "dny_sude", "dny_tydne", "cara"}) b.variable(QLatin1String(v));
        b.column_header(22);
        b.text(QStringLiteral("číslo pracovníka   p ř í j m e n í   -   j m é n o"), 0, 0, 120, 4);
        const char* const header[] = {"dny_liche", "dny_sude", "dny_tydne", "cara"};
        for (int i = 0; i < 4; ++i) b.field(QLatin1String(header[i]), 0, 5 + i * 4, width, 4);
    }
    b.detail(3.5);
    b.field(QStringLiteral("radek"), 0, 0, width, 3.5);
    b.summary(8);
    end_output_print(b, width, 2);
    return b.build();
}

} // namespace

report::Report time_worked_calendar_report() { return time_worked_report(true); }
report::Report time_worked_line_report() { return time_worked_report(false); }

report::DataSources time_worked_sources(const std::vector<TimeWorkedEmployee>& employees, bool calendar, int month,
                                        const ledger::FirmSetup& firm, const QString& restriction, int year) {
    QStringList lines;
    const auto grid = month_grid(month, year);
    const DaySlots places = day_slots(month, year);
    // All employees share one list of lines, so the order of the vector is the order of printing.
    for (const TimeWorkedEmployee& e : employees) calendar ? calendar_block(e, grid, lines) : line_block(e, places, lines);
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("radek")});
    for (const QString& line : lines) ds->add_row({line});
    OutputHeading h;
    h.title = QStringLiteral("DENNÍ  ODPRACOVANÁ  DOBA  -  ") + month_name(month, year);
    h.restriction = restriction;
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    if (!calendar) {
        // The positions follow the list wide_header returns: odd numbers, even numbers, weekday
        // names, rule.
        const QStringList header = wide_header(month, year);
        sources.set(QStringLiteral("dny_liche"), header[0])
            .set(QStringLiteral("dny_sude"), header[1])
            .set(QStringLiteral("dny_tydne"), header[2])
            .set(QStringLiteral("cara"), header[3]);
    }
    return sources;
}

} // namespace morvel::payroll
