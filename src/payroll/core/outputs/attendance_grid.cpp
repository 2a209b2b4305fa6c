/*
 * Prints a monthly sheet on which attendance is filled in by hand, with a block for each employee
 * employed in the month. The days are laid out once as text in three lines and repeated under
 * every name. The report and its data source are built separately and meet only in the field names
 * "pracovnik" and "radek", which must stay the same in both. The monospaced font keeps each
 * weekday under its number.
 */
#include "payroll/core/outputs/attendance_grid.h"

#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/dates.h"

#include <QDate>

namespace morvel::payroll {

namespace {

QString joined(const QStringList& items) { return items.join(QStringLiteral("   ")); }

} // namespace

// Qt numbers the days from Monday as 1 to Sunday as 7, hence the minus one. An invalid date gives
// two blanks, as wide as a real abbreviation.
QString weekday_abbreviation(int day, int month, int year) {
    static const char* const names[7] = {"PO", "ÚT", "ST", "ČT", "PÁ", "SO", "NE"};
    const QDate date(year, month, day);
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QStringLiteral("  ");
}

// An empty date leaves that side open. Both ends count: employment that ends on the first of the
// month, or starts on its last day, still belongs to it.
bool employed_in_month(const EmployeeFacts& card, int month, int year) {
    const QDate first(year, month, 1);
    const QDate last(year, month, first.daysInMonth());
    if (!card.employed_from.isEmpty() && QDate::fromString(card.employed_from, Qt::ISODate) > last) return false;
    if (!card.employed_to.isEmpty() && QDate::fromString(card.employed_to, Qt::ISODate) < first) return false;
    return true;
}

AttendanceDays attendance_days(int month, int year) {
    AttendanceDays days;
    const int last = days_in_month(month, year);
    // The third line takes what is left, from 8 days in a February of 28 to 11 in a month of 31.
    for (auto [from, to] : {std::pair(1, 10), std::pair(11, 20), std::pair(21, last)}) {
        QStringList numbers, weekdays;
        for (int d = from; d <= to; ++d) {
            // Two digits, to match the two letters of the weekday below.
            numbers << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            weekdays << weekday_abbreviation(d, month, year);
        }
        days.numbers << joined(numbers);
        days.weekdays << joined(weekdays);
    }
    return days;
}

report::Report attendance_grid_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("rastr pro docházku"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans Mono"), 9});
    begin_output_print(b, width);
    b.column_header(6);
    b.text(QStringLiteral("číslo pracovníka  -  příjmení  -  jméno"), 0, 0, width, 5);
    b.line(0, 5.5, width, 5.5);
    b.detail(5);
    b.field(QStringLiteral("pracovnik"), 0, 0, 120, 5).bold();
    // Shares its place with the name field; this works because each data row fills only one of the
    // two.
    b.field(QStringLiteral("radek"), 0, 0, width, 5);
    b.summary(8);
    end_output_print(b, width, 2);
    return b.build();
}

report::DataSources attendance_grid_sources(const std::vector<EmployeeFacts>& cards, int month,
                                            const ledger::FirmSetup& firm, const QString& restriction, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("pracovnik"), QStringLiteral("radek")});
    const AttendanceDays days = attendance_days(month, year);
    for (const EmployeeFacts& card : cards) {
        if (!employed_in_month(card, month, year)) continue;
        // Each employee takes 11 rows: the name, the line for notes, and three rows for each of
        // the three parts of the month.
        ds->add_row({QStringLiteral("%1  -  %2  -  %3").arg(card.number).arg(card.surname.trimmed(), card.first_name.trimmed()),
                     QVariant()});
        ds->add_row({QVariant(), QStringLiteral("Poznámka:")});
        for (int i = 0; i < days.numbers.size(); ++i) {
            ds->add_row({QVariant(), days.numbers[i]});
            ds->add_row({QVariant(), days.weekdays[i]});
            ds->add_row({QVariant(), QVariant()});  // room to write the day's attendance
        }
    }
    // The heading is filled even when no employee qualifies, so the sheet then carries a title and
    // no blocks.
    OutputHeading h;
    h.title = QStringLiteral("RASTR  PRO  DOCHÁZKU  ") + month_name(month, year);
    h.restriction = restriction;
    h.year = year;
    return output_print_sources(ds, firm, h);
}

} // namespace morvel::payroll
