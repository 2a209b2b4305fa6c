#include "payroll/core/outputs/month_pay_lists.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace morvel::payroll {

namespace {

QString two_digits(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

PayListRow pay_list_row_of(const store::Query& q) {
    PayListRow r;
    r.counter = q.value(0).toInt();
    r.month = q.value(1).toInt();
    r.employee = q.value(2).toInt();
    r.surname = q.value(3).toString();
    r.first_name = q.value(4).toString();
    r.module = q.value(5).toInt();
    r.column = q.value(6).toInt();
    r.item = q.value(7).toString();
    r.value = q.value(8).toDouble();
    r.note = q.value(9).toString();
    for (int k = 0; k < 10; ++k) r.aspects[k] = q.value(10 + k).toInt();
    return r;
}

const QString pay_list_columns = QStringLiteral(
    "Pocitadlo, Mesic, Cislo_pracovnika, Prijmeni, Jmeno, Modul, Sloupec, Co_je_to, Hodnota, Poznamka, Volit_1, "
    "Volit_2, Volit_3, Volit_4, Volit_5, Volit_6, Volit_7, Volit_8, Volit_9, Volit_10");

} // namespace

QStringList missing_month_tables(store::Database& payroll, int month) {
    QStringList missing;
    if (!payroll.tableExists(month_table_name(QStringLiteral("Hrube"), month)))
        missing << QStringLiteral("- nebyl nalezen soubor \"HRUBE%1.DB\"").arg(two_digits(month));
    if (!payroll.tableExists(pay_list_name(month)))
        missing << QStringLiteral("- nebyl nalezen soubor \"LISTIN%1.DB\"").arg(two_digits(month));
    return missing;
}

QString month_check_message(const QStringList& missing) {
    return QStringLiteral("Chod nelze spustit, protože:\n") + missing.join(QLatin1Char('\n'));
}

std::vector<PayListRow> read_month_rows(store::Database& payroll, const OutputFilter& filter, int month,
                                        const QString& extra, const QVariantList& extra_params) {
    QVariantList params;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1").arg(pay_list_columns, pay_list_name(month));
    sql += filter.condition(QStringLiteral("Cislo_pracovnika"), params);
    sql += extra;
    params << extra_params;
    std::vector<PayListRow> rows;
    store::Query q = payroll.query(sql, params);
    while (q.next()) rows.push_back(pay_list_row_of(q));
    sort_pay_list_rows(rows, filter.alphabetical, RowOrder::MonthCounter);
    return rows;
}

PayListsOfYear read_pay_lists(store::Database& payroll, const OutputFilter& filter, int last_month) {
    PayListsOfYear result;
    for (int m = 1; m <= last_month; ++m) {
        if (!payroll.tableExists(pay_list_name(m))) {
            result.missing << QStringLiteral("Nebyl nalezen soubor \"LISTIN%1.DB\".").arg(two_digits(m));
            continue;
        }
        std::vector<PayListRow> rows = read_month_rows(payroll, filter, m);
        result.rows.insert(result.rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    return result;
}

void sort_pay_list_rows(std::vector<PayListRow>& rows, bool alphabetical, RowOrder then) {
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    auto tail = [then](const PayListRow& r) {
        const int item = then == RowOrder::ItemMonthCounter ? r.module * 100 + r.column : 0;
        return std::tuple(item, r.month, r.counter);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const PayListRow& a, const PayListRow& b) {
        if (alphabetical) {
            if (const int c = czech.compare(a.surname, b.surname)) return c < 0;
            if (const int c = czech.compare(a.first_name, b.first_name)) return c < 0;
        }
        if (a.employee != b.employee) return a.employee < b.employee;
        return tail(a) < tail(b);
    });
}

} // namespace morvel::payroll
