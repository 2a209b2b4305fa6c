#pragma once
#include "payroll/core/averages/average_inputs.h"
#include "payroll/core/outputs/output_filter.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace morvel::payroll {

// A line "mm ss cc/jj folder": a part of column ss of month mm's pay list in that payroll folder.
struct ProportionalLine {
    int month = 0;
    int column = 0;
    int numerator = 0;
    int denominator = 0;
    QString folder;
};
// Empty, or longer than 12 characters with digits, blanks and "/" in their places and a
// denominator other than 00.
bool proportional_line_ok(const QString& line);
std::optional<ProportionalLine> parse_proportional_line(const QString& line);
// "POM. ČÁST: chybně zadaný údaj na řádku 2" for each bad line; empty when all are good.
QString proportional_line_errors(const QStringList& lines);

struct HolidayAverageRequest {
    int month_from = 1;
    int month_to = 12;
    QString payroll_folder;
    QSet<int> columns;  // module-1 columns that form the base
    QStringList proportional_lines;
    std::optional<int> calendar_fund;  // working days of the range; then days and hours follow from it
    bool daily_from_hours = true;      // the daily average the cards get: hourly × hours a day
    std::optional<double> hours_per_day;  // without it the card's weekly hours / 5
    OutputFilter filter;
    bool write_to_cards = false;
    int quarter = 1;
};

struct HolidayAverageRow {
    int employee = 0;
    QString surname;
    QString first_name;
    double base = 0;
    double proportional_part = 0;
    double total = 0;
    double days = 0;
    double daily_average = 0;
    double hours = 0;
    double hourly_average = 0;
    double daily_from_hourly = 0;
};

// The pay lists the run would miss, one line each, for the question whether to go on.
QStringList missing_holiday_pay_lists(const HolidayAverageRequest& request);

// The quarter offered: in the firm's own calendar year the one before today's (the first up to June),
// in any other year the fourth.
int offered_quarter(QDate today, int firm_year);

// Every card that passes the filter and has a base; with `write_to_cards` the quarter's two averages
// of every card that passes are written (0 without a base), all cards in one transaction. A range
// without any pay list throws ActionError and writes nothing.
std::vector<HolidayAverageRow> compute_holiday_averages(const HolidayAverageRequest& request,
                                                        const std::function<void(int, int)>& progress = {});

// The lines printed over the table.
QString holiday_average_title(int month_from, int month_to, int year);
QString base_columns_text(const QList<int>& columns);  // "\"ZÁKLAD\"  obsahuje sloupce:  01  03"
QString proportional_part_text(const QStringList& lines);

} // namespace morvel::payroll
