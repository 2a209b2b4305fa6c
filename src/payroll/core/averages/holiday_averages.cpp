#include "payroll/core/averages/holiday_averages.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

#include <QDir>
#include <QHash>

#include <cmath>

namespace morvel::payroll {

namespace {

bool digits_at(const QString& line, int at) { return line.at(at - 1).isDigit() && line.at(at).isDigit(); }
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
bool near_zero(double x) { return std::fabs(x) <= 0.001; }

// The employee's sums over the range.
struct HolidaySums {
    AmountSum base;
    AmountSum days_worked;
    AmountSum days_not_worked;
    AmountSum hours_worked;
};

QHash<int, HolidaySums> read_holiday_sums(store::Database& payroll, const HolidayAverageRequest& request) {
    QHash<int, HolidaySums> sums;
    for (int m = request.month_from; m <= request.month_to; ++m) {
        const QString table = pay_list_name(m);
        if (!payroll.tableExists(table)) continue;
        store::Query q = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Modul, Sloupec, Hodnota FROM %1"
                                                      " WHERE Modul = 1 OR Modul BETWEEN 51 AND 53").arg(table));
        while (q.next()) {
            HolidaySums& s = sums[q.value(0).toInt()];
            const double value = q.value(3).toDouble();
            switch (q.value(1).toInt()) {
            case 1:
                if (request.columns.contains(q.value(2).toInt())) s.base.add(value);
                break;
            case 51: s.days_worked.add(value); break;
            case 52: s.days_not_worked.add(value); break;
            default: s.hours_worked.add(value); break;
            }
        }
    }
    return sums;
}

// The folder of a line exists and holds the month's pay list; the folder is opened as a store of
// its own and never named in a statement.
std::optional<store::Database> line_pay_list(const ProportionalLine& line) {
    const QString folder = resolve_path(line.folder);
    if (line.folder.isEmpty() || !QDir(folder).exists()) return std::nullopt;
    store::Database db(folder);
    if (!db.tableExists(pay_list_name(line.month))) return std::nullopt;
    return db;
}

// Each line's column summed per employee, times its fraction; the total per employee.
QHash<int, double> read_proportional_parts(const QStringList& lines) {
    QHash<int, double> parts;
    for (const QString& text : lines) {
        const auto line = parse_proportional_line(text);
        if (!line) continue;
        auto db = line_pay_list(*line);
        if (!db) continue;
        QHash<int, AmountSum> column;
        store::Query q = db->query(QStringLiteral("SELECT Cislo_pracovnika, Hodnota FROM %1 WHERE Modul = 1 AND Sloupec = ?")
                                       .arg(pay_list_name(line->month)),
                                   {line->column});
        while (q.next()) column[q.value(0).toInt()].add(q.value(1).toDouble());
        for (auto it = column.cbegin(); it != column.cend(); ++it)
            parts[it.key()] += it.value().value() * line->numerator / line->denominator;
    }
    return parts;
}

const char* const kDailyFields[] = {"PdovD1akt", "PdovD2akt", "PdovD3akt", "PdovD4akt"};
const char* const kHourlyFields[] = {"PdovH1akt", "PdovH2akt", "PdovH3akt", "PdovH4akt"};

} // namespace

bool proportional_line_ok(const QString& line) {
    if (line.isEmpty()) return true;
    if (line.size() <= 12) return false;
    return digits_at(line, 1) && line.at(2) == QLatin1Char(' ') && digits_at(line, 4) && line.at(5) == QLatin1Char(' ') &&
           digits_at(line, 7) && line.at(8) == QLatin1Char('/') && digits_at(line, 10) && line.at(11) == QLatin1Char(' ') &&
           line.mid(9, 2) != QLatin1String("00");
}

std::optional<ProportionalLine> parse_proportional_line(const QString& line) {
    if (line.isEmpty() || !proportional_line_ok(line)) return std::nullopt;
    QString folder = line.mid(12).trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return ProportionalLine{line.left(2).toInt(), line.mid(3, 2).toInt(), line.mid(6, 2).toInt(), line.mid(9, 2).toInt(),
                            folder};
}

QString proportional_line_errors(const QStringList& lines) {
    QString text;
    for (int i = 0; i < lines.size(); ++i)
        if (!proportional_line_ok(lines[i]))
            text += QStringLiteral("POM. ČÁST: chybně zadaný údaj na řádku %1\n").arg(i + 1);
    return text;
}

QStringList missing_holiday_pay_lists(const HolidayAverageRequest& request) {
    QStringList missing;
    store::Database payroll(resolve_path(request.payroll_folder));
    for (int m = request.month_from; m <= request.month_to; ++m)
        if (!payroll.tableExists(pay_list_name(m)))
            missing << QStringLiteral("Nebyl nalezen soubor \"LISTIN%1.DB\".").arg(two(m));
    for (int i = 0; i < request.proportional_lines.size(); ++i) {
        const auto line = parse_proportional_line(request.proportional_lines[i]);
        if (line && !line_pay_list(*line))
            missing << QStringLiteral("POM.ČÁST, ř.%1: Nenalezen soubor \"LISTIN%2.DB\".").arg(i + 1).arg(two(line->month));
    }
    return missing;
}

int offered_quarter(QDate today, int firm_year) {
    if (today.year() != firm_year) return 4;
    if (today.month() <= 6) return 1;
    return today.month() <= 9 ? 2 : 3;
}

std::vector<HolidayAverageRow> compute_holiday_averages(const HolidayAverageRequest& request,
                                                        const std::function<void(int, int)>& progress) {
    store::Database payroll(resolve_path(request.payroll_folder));
    bool any_pay_list = false;
    for (int m = request.month_from; m <= request.month_to; ++m) any_pay_list = any_pay_list || payroll.tableExists(pay_list_name(m));
    if (!any_pay_list)
        throw ActionError(QStringLiteral("V měsících %1 až %2 není žádná výplatní listina, průměry nelze spočítat.")
                              .arg(request.month_from)
                              .arg(request.month_to));
    const QHash<int, HolidaySums> sums = read_holiday_sums(payroll, request);
    const QHash<int, double> parts = read_proportional_parts(request.proportional_lines);
    const std::vector<AverageCard> cards = read_average_cards(payroll);

    std::vector<HolidayAverageRow> rows;
    struct Written {
        int counter;
        double daily;
        double hourly;
    };
    std::vector<Written> written;
    int done = 0;
    for (const AverageCard& card : cards) {
        if (progress) progress(done++, static_cast<int>(cards.size()));
        if (!request.filter.wants(card.employee, card.aspects)) continue;
        const HolidaySums s = sums.value(card.employee);
        const double base = s.base.value();
        if (near_zero(base)) {
            if (request.write_to_cards) written.push_back({card.counter, 0, 0});
            continue;
        }
        HolidayAverageRow row{card.employee, card.surname, card.first_name};
        row.base = base;
        row.proportional_part = crowns_half_even(parts.value(card.employee));
        row.total = sum_amounts({row.base, row.proportional_part});
        if (request.calendar_fund) {
            row.days = *request.calendar_fund - s.days_not_worked.value();
            row.hours = card.tpd * row.days / 5;
        } else {
            row.days = s.days_worked.value();
            row.hours = s.hours_worked.value();
        }
        row.daily_average = average_of(row.total, row.days);
        row.hourly_average = hourly_average_up(row.total, row.hours);
        row.daily_from_hourly = request.daily_from_hours && request.hours_per_day
                                    ? hundredths_half_even(row.hourly_average * *request.hours_per_day)
                                    : hundredths_half_even(card.tpd * row.hourly_average / 5);
        rows.push_back(row);
        if (request.write_to_cards)
            written.push_back({card.counter, request.daily_from_hours ? row.daily_from_hourly : row.daily_average,
                               row.hourly_average});
    }
    if (progress) progress(done, static_cast<int>(cards.size()));

    if (request.write_to_cards && request.quarter >= 1 && request.quarter <= 4) {
        const QString sql = QStringLiteral("UPDATE Os_karty SET %1 = ?, %2 = ? WHERE Pocitadlo = ?")
                                .arg(QLatin1String(kDailyFields[request.quarter - 1]),
                                     QLatin1String(kHourlyFields[request.quarter - 1]));
        payroll.transaction([&] {
            for (const Written& w : written) payroll.exec(sql, {w.daily, w.hourly, w.counter});
        }, {QStringLiteral("Os_karty")});
    }
    sort_average_rows(rows, request.filter.alphabetical);
    return rows;
}

QString holiday_average_title(int month_from, int month_to, int year) {
    const QString head = QStringLiteral("PRŮMĚR  NA  DOVOLENOU  -  ");
    if (month_from == month_to) return head + month_name(month_from, year);
    return head + month_name(month_from, 0) + QStringLiteral("  až  ") +
           month_name(month_to, year);
}

QString base_columns_text(const QList<int>& columns) {
    QString text = QStringLiteral("\"ZÁKLAD\"  obsahuje sloupce:");
    for (int c : columns) text += QStringLiteral("  ") + two(c);
    return text;
}

QString proportional_part_text(const QStringList& lines) {
    QString joined;
    for (const QString& line : lines) {
        if (!joined.isEmpty()) joined += QStringLiteral("  **  ");
        joined += line;
    }
    return QStringLiteral("POMĚRNÁ  ČÁST: ") + joined;
}

} // namespace morvel::payroll
