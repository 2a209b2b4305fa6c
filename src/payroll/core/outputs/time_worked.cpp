/*
 * Sums the month's gross-wage rows into one record per employee, split by the day each row is
 * dated, and supplies the month grid and value text for the calendar print. Rows are filtered,
 * then sorted so that one employee's rows stand together, and a single pass finishes each group
 * before starting the next. A group fills by_day and the three date totals first; the weekday
 * split reads by_day and so must follow. The choice decides last who is returned.
 */
#include "payroll/core/outputs/time_worked.h"

#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace morvel::payroll {

namespace {

bool worked_nothing(const DaysAndHours& d) { return std::fabs(d.days) <= 0.001 && std::fabs(d.hours) <= 0.001; }
void add_to(DaysAndHours& to, double days, double hours) {
    to.days = sum_amounts({to.days, days});
    to.hours = sum_amounts({to.hours, hours});
}

bool wanted(const TimeWorkedEmployee& e, const TimeWorkedChoice& c) {
    return (c.in_month && !worked_nothing(e.in_month)) || (c.other_date && !worked_nothing(e.other_date)) ||
           (c.no_date && !worked_nothing(e.no_date));
}

// Monday-Friday and weekend days of the month's dated entries.
void split_by_weekday(TimeWorkedEmployee& e, int month, int year) {
    // Running to 31 is right for shorter months too: time_worked fills only days that exist, so
    // the surplus ones are zero and skipped before a date is built from them.
    for (int day = 1; day <= 31; ++day) {
        const DaysAndHours& d = e.by_day[day - 1];
        if (worked_nothing(d)) continue;
        const QDate date(year, month, day);
        add_to(date.dayOfWeek() >= 6 ? e.weekend : e.working_days, d.days, d.hours);
    }
}

} // namespace

std::vector<TimeWorkedEmployee> time_worked(store::Database& payroll, const OutputFilter& filter, int month, int year,
                                            const TimeWorkedChoice& choice) {
    std::vector<GrossWageRow> rows;
    for (const GrossWageRow& g : read_gross_wage_rows(payroll, month)) {
        std::array<int, 10> aspects{};
        for (int k = 0; k < 10; ++k) aspects[k] = g.aspects[k].value_or(0);
        if ((g.module == 1 || g.module == 3) && filter.wants(g.employee, aspects)) rows.push_back(g);
    }
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    // The employee number as the last key keeps namesakes apart; without it the rows of two people
    // with one name could alternate, and the grouping below would split them into several records.
    std::stable_sort(rows.begin(), rows.end(), [&](const GrossWageRow& a, const GrossWageRow& b) {
        if (filter.alphabetical) {
            if (const int c = czech.compare(a.surname, b.surname)) return c < 0;
            if (const int c = czech.compare(a.first_name, b.first_name)) return c < 0;
        }
        return a.employee < b.employee;
    });
    const int month_days = QDate(year, month, 1).daysInMonth();
    std::vector<TimeWorkedEmployee> employees;
    for (size_t i = 0; i < rows.size();) {
        TimeWorkedEmployee e{rows[i].employee, rows[i].surname.trimmed(), rows[i].first_name.trimmed()};
        size_t j = i;
        for (; j < rows.size() && rows[j].employee == rows[i].employee; ++j) {
            const GrossWageRow& r = rows[j];
            const double days = r.days_worked.value_or(0), hours = r.hours_worked.value_or(0);
            if (r.date.trimmed().isEmpty()) {
                if (!worked_nothing({days, hours})) add_to(e.no_date, days, hours);
                continue;
            }
            bool day_ok = false, month_ok = false;
            const int day = r.date.left(2).trimmed().toInt(&day_ok);
            const int date_month = r.date.mid(3, 2).trimmed().toInt(&month_ok);
            // Day and month come from characters 0-1 and 3-4. For April "15.04" goes to by_day[14]
            // and in_month; "15.03", or text that is no number, goes to other_date.
            if (day_ok && month_ok && date_month == month && day >= 1 && day <= month_days) {
                add_to(e.by_day[day - 1], days, hours);
                add_to(e.in_month, days, hours);
            } else {
                add_to(e.other_date, days, hours);
            }
        }
        split_by_weekday(e, month, year);
        if (wanted(e, choice)) employees.push_back(e);
        i = j;
    }
    return employees;
}

std::array<int, 42> month_grid(int month, int year) {
    std::array<int, 42> grid{};
    const QDate first(year, month, 1);
    const int offset = first.dayOfWeek() - 1;  // Monday 0 ... Sunday 6
    // The longest reach is a 31-day month beginning on Sunday: offset 6 puts its last day at index
    // 36, inside the 42 places.
    for (int day = 1; day <= first.daysInMonth(); ++day) grid[offset + day - 1] = day;
    return grid;
}

QString calendar_value(double x) {
    if (x == 0) return QStringLiteral("        ");
    QString text = format_two_decimals(x).rightJustified(6);
    // For 8 the padded text is "  8,00", and positions 3 to 5 are blanked rather than cut, so with
    // the two blanks it still takes eight characters, as 0 does.
    if (text.mid(4, 2) == QLatin1String("00")) text.replace(3, 3, QStringLiteral("   "));
    return text + QStringLiteral("  ");
}

} // namespace morvel::payroll
