/*
 * Gathers gross-wage rows from one table per month into a single list for the item statistics. The
 * employee filter and the caller's condition are applied in SQL, month by month; the order is made
 * afterwards in memory, because no single query sees more than one month.
 */
#include "payroll/core/item_statistics/statistics_gross_rows.h"

#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace morvel::payroll {

std::vector<StatisticsGrossRow> read_selected_gross_rows(store::Database& payroll, const StatisticsSelection& selection,
                                                         const QList<int>& months, const QString& condition,
                                                         const QVariantList& params) {
    std::vector<StatisticsGrossRow> rows;
    for (int m : months) {
        const QString table = month_table_name(QStringLiteral("Hrube"), m);
        if (!payroll.tableExists(table)) continue;
        QVariantList bound;
        // WHERE 1 = 1 lets the filter and `condition` follow as further AND terms, so `condition`
        // has to bring its own leading " AND". The SELECT order fixes the indices read below, with
        // Kc1 to Kc4 at 10 to 13.
        const QString sql = QStringLiteral("SELECT Pocitadlo, Cislo_pracovnika, Prijmeni, Jmeno, Modul, Sloupec, Text, Kc_cel, "
                                           "Dny_neod, Hod_neod, Kc1, Kc2, Kc3, Kc4 FROM %1 WHERE 1 = 1")
                                .arg(table) +
                            selection.filter.condition(QStringLiteral("Cislo_pracovnika"), bound) + condition;
        // Values bind by position: the filter's placeholders stand before those of `condition`, so
        // its values must come first too.
        bound << params;
        store::Query q = payroll.query(sql, bound);
        while (q.next()) {
            StatisticsGrossRow r;
            r.month = m;
            r.counter = q.value(0).toInt();
            r.employee = q.value(1).toInt();
            r.surname = q.value(2).toString().trimmed();
            r.first_name = q.value(3).toString().trimmed();
            r.module = q.value(4).toInt();
            r.column = q.value(5).toInt();
            r.text = q.value(6).toString();
            r.paid = q.value(7).toDouble();
            r.days_not_worked = q.value(8).toDouble();
            r.hours_not_worked = q.value(9).toDouble();
            for (int k = 0; k < 4; ++k) r.values[k] = q.value(10 + k).toDouble();
            rows.push_back(r);
        }
    }
    // A plain QString comparison goes by character code and would put Č after Z; the collator
    // follows the Czech alphabet.
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    const bool alphabetical = selection.filter.alphabetical;
    std::stable_sort(rows.begin(), rows.end(), [&](const StatisticsGrossRow& a, const StatisticsGrossRow& b) {
        if (alphabetical) {
            if (const int c = czech.compare(a.surname, b.surname)) return c < 0;
            if (const int c = czech.compare(a.first_name, b.first_name)) return c < 0;
        }
        // The number separates people with the same name: with two Jan Nováks, 5 and 12, the rows
        // of 5 all come before those of 12 instead of mixing by month.
        if (a.employee != b.employee) return a.employee < b.employee;
        return std::tuple(a.month, a.counter) < std::tuple(b.month, b.counter);
    });
    return rows;
}

} // namespace morvel::payroll
