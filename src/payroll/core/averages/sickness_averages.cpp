#include "payroll/core/averages/sickness_averages.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

#include <QDir>
#include <QHash>

#include <cmath>
#include <memory>
#include <optional>

namespace morvel::payroll {

namespace {

// What one month's tables say about every employee, read once for all cards.
struct SicknessMonthData {
    bool pay_list = false;
    QHash<int, AmountSum> bases;
    QHash<int, int> sickness_days;
    QHash<int, int> excluded_days;
};

std::optional<store::Database> open_folder(const QString& folder) {
    if (folder.isEmpty()) return std::nullopt;
    const QString real = resolve_path(folder);
    if (!QDir(real).exists()) return std::nullopt;
    return store::Database(real);
}

SicknessMonthData read_sickness_month(store::Database& payroll, const ReferenceMonth& m, const QSet<int>& columns) {
    SicknessMonthData data;
    if (payroll.tableExists(QStringLiteral("Nahrady"))) {
        // The excluded days are a help: a table of an older layout must not stop the run.
        try {
            store::Query q = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, SUM(Vyloucene_dny) FROM Nahrady"
                                                          " WHERE Mesic = ? GROUP BY Cislo_pracovnika"),
                                           {m.month});
            while (q.next()) data.excluded_days.insert(q.value(0).toInt(), q.value(1).toInt());
        } catch (const std::exception&) {
            data.excluded_days.clear();
        }
    }
    const QString table = pay_list_name(m.month);
    if (!payroll.tableExists(table)) return data;
    data.pay_list = true;
    store::Query q = payroll.query(
        QStringLiteral("SELECT Cislo_pracovnika, Modul, Sloupec, Hodnota, Poznamka FROM %1 WHERE Modul IN (1, 4)").arg(table));
    while (q.next()) {
        const int employee = q.value(0).toInt();
        if (q.value(1).toInt() == 1) {
            // A column beyond the year's list has no mark and does not count.
            if (columns.contains(q.value(2).toInt())) data.bases[employee].add(q.value(3).toDouble());
        } else {
            data.sickness_days[employee] += sickness_days_in_month(q.value(4).toString(), m.month, m.year);
        }
    }
    return data;
}

// Calendar days of the month inside the employment, less the excluded and sickness days.
int counted_days(const AverageCard& card, const ReferenceMonth& m, const SicknessMonthData& data, int number) {
    const DateValue from = card.employed_from.isNull() ? DateValue::fromYmd(m.year - 1, 1, 1) : card.employed_from;
    const DateValue to = card.employed_to.isNull() ? DateValue::fromYmd(m.year + 1, 1, 1) : card.employed_to;
    int days = days_of_month_in_period(m.month, m.year, from, to);
    days -= data.excluded_days.value(number);
    days -= data.sickness_days.value(number);
    return days;
}

bool started_by_month_end(const AverageCard& card, const ReferenceMonth& m) {
    if (card.employed_from.isNull()) return true;
    const QDate last(m.year, m.month, days_in_month_leap(m.month, m.year));
    return card.employed_from.date() <= last;
}

} // namespace

std::array<ReferenceMonth, 12> sickness_reference_period(int chosen_month, int year) {
    std::array<ReferenceMonth, 12> period;
    int i = 0;
    for (int m = chosen_month; m <= 12; ++m) period[i++] = {m, year - 1, true};
    for (int m = 1; m < chosen_month; ++m) period[i++] = {m, year, false};
    return period;
}

int sickness_days_in_month(const QString& note, int month, int year) {
    if (note.size() <= 12) return 0;
    auto number = [&](int at) {
        bool ok = false;
        const int n = note.mid(at - 1, 2).trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    const int first_day = number(6), first_month = number(8), last_day = number(10), last_month = number(12);
    const int start_year = last_month < first_month ? year - 1 : year;
    const QDate start(start_year, first_month, first_day), end(year, last_month, last_day);
    if (!start.isValid() || !end.isValid()) return 0;
    return days_of_month_in_period(month, year, DateValue::fromDate(start), DateValue::fromDate(end));
}

QStringList missing_sickness_months(const SicknessAverageRequest& request) {
    QStringList lines;
    auto now = open_folder(request.payroll_folder);
    auto last = open_folder(request.last_year_payroll_folder);
    for (const ReferenceMonth& m : sickness_reference_period(request.chosen_month, request.year)) {
        auto& folder = m.last_year ? last : now;
        if (!folder || !folder->tableExists(pay_list_name(m.month)))
            lines << QStringLiteral("V roce %1 neexistuje měsíc %2").arg(m.year).arg(m.month);
    }
    return lines;
}

std::vector<SicknessAverageRow> compute_sickness_averages(const SicknessAverageRequest& request,
                                                          const std::function<void(int, int)>& progress) {
    auto now = open_folder(request.payroll_folder);
    if (!now) throw std::runtime_error("payroll folder missing");
    auto last = open_folder(request.last_year_payroll_folder);
    const auto period = sickness_reference_period(request.chosen_month, request.year);
    std::array<SicknessMonthData, 12> months;
    for (int i = 0; i < 12; ++i) {
        auto& folder = period[i].last_year ? last : now;
        if (folder) months[i] = read_sickness_month(*folder, period[i], period[i].last_year ? request.last_year_columns : request.columns);
    }

    const std::vector<AverageCard> cards = read_average_cards(*now);
    std::vector<SicknessAverageRow> rows;
    std::vector<std::pair<int, double>> written;  // card counter, average
    int done = 0;
    for (const AverageCard& card : cards) {
        if (progress) progress(done++, static_cast<int>(cards.size()));
        if (!request.filter.wants(card.employee, card.aspects)) continue;
        SicknessAverageRow row{card.employee, card.employee_last_year, card.surname, card.first_name, {}, {}, 0, 0, 0,
                               request.breakdown};
        AmountSum base;
        bool any_base = false;
        for (int i = 0; i < 12; ++i) {
            const ReferenceMonth& m = period[i];
            const int number = m.last_year ? card.employee_last_year : card.employee;
            if (number == 0 || !started_by_month_end(card, m)) continue;
            row.days[i] = counted_days(card, m, months[i], number);
            row.bases[i] = months[i].bases.value(number).value();
            any_base = any_base || std::fabs(row.bases[i]) > 0.001;
            base.add(row.bases[i]);
            row.total_days += row.days[i];
        }
        row.base = base.value();
        row.daily_average = row.total_days == 0 ? 0 : hundredths_half_even(row.base / row.total_days);
        if (any_base) rows.push_back(row);
        if (request.write_to_cards) written.emplace_back(card.counter, std::fabs(row.base) <= 0.001 ? 0 : row.daily_average);
    }
    if (progress) progress(done, static_cast<int>(cards.size()));

    if (request.write_to_cards && request.chosen_month >= 1 && request.chosen_month <= 12) {
        const QString sql = QStringLiteral("UPDATE Os_karty SET Prum_nemoc_%1 = ? WHERE Pocitadlo = ?").arg(request.chosen_month);
        now->transaction([&] {
            for (const auto& [counter, average] : written) now->exec(sql, {average, counter});
        }, {QStringLiteral("Os_karty")});
    }
    sort_average_rows(rows, request.filter.alphabetical);
    return rows;
}

} // namespace morvel::payroll
