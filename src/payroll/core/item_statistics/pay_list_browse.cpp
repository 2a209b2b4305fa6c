#include "payroll/core/item_statistics/pay_list_browse.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/item_statistics/statistics_prints.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace morvel::payroll {

namespace {

QString browse_label(double x) { return near_zero(x) ? QStringLiteral("..     ") : format_grouped(x) + QStringLiteral(" Kč"); }

// The columns of a module: its block, or its one column; none when the module is not used.
QList<int> module_columns(const PayrollSettingsRecord& settings, int module) {
    QList<int> columns;
    if (!module_used(settings, module)) return columns;
    for (int c = settings.module_first_column(module); c <= settings.module_last_column(module); ++c) columns << c;
    return columns;
}

double module_sum(const BrowseRow& row, const PayrollSettingsRecord& settings, int module) {
    AmountSum sum;
    for (int c : module_columns(settings, module)) sum.add(row.column(c));
    return sum.value();
}

bool sorts_by_month_first(BrowseOrder order) { return order == BrowseOrder::MonthNumber || order == BrowseOrder::MonthName; }

} // namespace

std::vector<BrowseRow> pay_list_browse_rows(store::Database& payroll, const StatisticsSelection& selection, BrowseMode mode) {
    StatisticsSelection by_number = selection;
    by_number.filter.alphabetical = false;
    const std::vector<PayListRow> rows =
        read_selected_rows(payroll, by_number, QStringLiteral(" AND Modul BETWEEN ? AND ?"), {1, 14});
    std::vector<BrowseRow> result;
    for (size_t i = 0; i < rows.size();) {
        BrowseRow row;
        row.employee = rows[i].employee;
        row.month = mode == BrowseMode::ByMonths ? rows[i].month : 0;
        QHash<int, AmountSum> sums;
        for (; i < rows.size() && rows[i].employee == row.employee &&
               (mode == BrowseMode::Summed || rows[i].month == row.month);
             ++i) {
            const PayListRow& r = rows[i];
            row.surname = r.surname.trimmed();
            row.first_name = r.first_name.trimmed();
            if (r.column >= 1 && r.column <= highest_pay_list_column) sums[r.column].add(r.value);
        }
        for (auto s = sums.cbegin(); s != sums.cend(); ++s)
            if (!near_zero(s.value().value())) row.columns.insert(s.key(), s.value().value());
        result.push_back(row);
    }
    return result;
}

void sort_browse_rows(std::vector<BrowseRow>& rows, BrowseOrder order) {
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    auto names = [&](const BrowseRow& a, const BrowseRow& b) {
        if (const int c = czech.compare(a.surname, b.surname)) return c;
        return czech.compare(a.first_name, b.first_name);
    };
    auto three_way = [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; };
    std::stable_sort(rows.begin(), rows.end(), [&](const BrowseRow& a, const BrowseRow& b) {
        int c = 0;
        switch (order) {
        case BrowseOrder::NumberMonth:
        case BrowseOrder::Number:
            if (!(c = three_way(a.employee, b.employee))) c = three_way(a.month, b.month);
            break;
        case BrowseOrder::NameMonth:
        case BrowseOrder::Name:
            if (!(c = names(a, b))) c = three_way(a.month, b.month);
            break;
        case BrowseOrder::MonthNumber:
            if (!(c = three_way(a.month, b.month))) c = three_way(a.employee, b.employee);
            break;
        case BrowseOrder::MonthName:
            if (!(c = three_way(a.month, b.month))) c = names(a, b);
            break;
        }
        return c < 0;
    });
}

int browse_last_column(const std::vector<BrowseRow>& rows, const PayrollSettingsRecord& settings) {
    int last = settings.module_last_column(14);
    // A pay list of an older structure may hold a column past module 14's: it is shown, not dropped.
    for (const BrowseRow& r : rows)
        if (!r.columns.isEmpty()) last = std::max(last, r.columns.lastKey());
    return last;
}

QStringList browse_headers(BrowseMode mode, BrowseOrder order, int last_column) {
    QStringList headers;
    if (mode == BrowseMode::ByMonths && sorts_by_month_first(order))
        headers << QStringLiteral("měsíc") << QStringLiteral("číslo prac.");
    else if (mode == BrowseMode::ByMonths)
        headers << QStringLiteral("číslo prac.") << QStringLiteral("měsíc");
    else
        headers << QStringLiteral("číslo prac.");
    headers << QStringLiteral("příjmení") << QStringLiteral("jméno");
    for (int c = 1; c <= last_column; ++c) headers << QStringLiteral("sl. %1").arg(c, 2, 10, QLatin1Char('0'));
    return headers;
}

QList<QStringList> browse_cells(const std::vector<BrowseRow>& rows, BrowseMode mode, BrowseOrder order, int last_column) {
    QList<QStringList> cells;
    for (const BrowseRow& r : rows) {
        QStringList line;
        if (mode == BrowseMode::ByMonths && sorts_by_month_first(order))
            line << QString::number(r.month) << QString::number(r.employee);
        else if (mode == BrowseMode::ByMonths)
            line << QString::number(r.employee) << QString::number(r.month);
        else
            line << QString::number(r.employee);
        line << r.surname << r.first_name;
        for (int c = 1; c <= last_column; ++c) line << (r.columns.contains(c) ? format_grouped(r.column(c)) : QString());
        cells << line;
    }
    return cells;
}

QStringList browse_items(const BrowseRow* row, std::initializer_list<int> modules, const PayrollSettingsRecord& settings,
                         const PayrollLookups& lookups) {
    QStringList items;
    for (int module : modules)
        for (int c : module_columns(settings, module)) {
            const QString name = (lookups.columnName(c) + QString(20, QLatin1Char('.'))).left(20);
            QString entry = QStringLiteral("%1-%2").arg(c, 2, 10, QLatin1Char('0')).arg(name);
            if (row) entry += format_grouped(row->column(c)).rightJustified(14);
            items << entry;
        }
    return items;
}

BrowseSummary browse_summary(const BrowseRow& row, const PayrollSettingsRecord& settings) {
    auto one = [&](int module) { return module_used(settings, module) ? row.column(settings.module_first_column(module)) : 0.0; };
    const double statutory = sum_amounts({one(7), one(8), one(9)});
    const double others = module_sum(row, settings, 10);
    BrowseSummary s;
    s.gross = browse_label(one(2));
    s.in_kind = browse_label(module_sum(row, settings, 3));
    s.sickness = browse_label(one(4));
    s.other_benefits = browse_label(module_sum(row, settings, 5));
    s.income = browse_label(one(6));
    s.statutory = browse_label(statutory);
    s.other_deductions = browse_label(others);
    s.deductions = browse_label(sum_amounts({statutory, others}));
    s.advance = browse_label(one(13));
    s.payout = browse_label(one(14));
    return s;
}

} // namespace morvel::payroll
