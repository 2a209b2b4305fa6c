#include "payroll/core/queries/pay_list_sums.h"

#include "payroll/core/compensation/compensation.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"

#include <QSet>
#include <QStringList>
#include <cmath>
#include <functional>

namespace morvel::payroll {

namespace {

// A statement may attach at most ten table files.
constexpr int statement_months = 10;

// The existing pay lists of the months from-to.
QList<int> existing_months(store::Database& payroll, int month_from, int month_to) {
    QList<int> months;
    for (int month = std::max(month_from, 1); month <= std::min(month_to, 12); ++month)
        if (payroll.tableExists(pay_list_table(month))) months << month;
    return months;
}

// Runs `part(month)` for each existing month joined by UNION ALL, at most ten months a statement,
// and hands every result row to `row`.
void run_in_parts(store::Database& payroll, const QList<int>& months, const std::function<QString(int)>& part,
                  const QVariantList& params_per_part, const std::function<void(store::Query&)>& row) {
    for (int start = 0; start < months.size(); start += statement_months) {
        QStringList parts;
        QVariantList params;
        for (int i = start; i < std::min<int>(start + statement_months, months.size()); ++i) {
            parts << part(months[i]);
            params += params_per_part;
        }
        store::Query q = payroll.query(parts.join(QStringLiteral(" UNION ALL ")), params);
        while (q.next()) row(q);
    }
}

double without_noise(double total) { return std::abs(total) <= 0.001 ? 0.0 : total; }

int rounded_up(double x) {
    return static_cast<int>(round_decimal(x, 0, x >= 0 ? DecimalRounding::AwayFromZero : DecimalRounding::TowardZero));
}

} // namespace

QString pay_list_table(int month) { return QStringLiteral("Listin%1").arg(month, 2, 10, QLatin1Char('0')); }

bool any_pay_list(store::Database& payroll) { return !existing_months(payroll, 1, 12).isEmpty(); }

bool pay_list_empty(store::Database& payroll, int month) {
    if (month < 1 || month > 12 || !payroll.tableExists(pay_list_table(month))) return true;
    return payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(pay_list_table(month))).toInt() == 0;
}

double pay_list_sum(store::Database& payroll, int employee, int module, int month_from, int month_to) {
    AmountSum total;
    run_in_parts(
        payroll, existing_months(payroll, month_from, month_to),
        [](int month) {
            return QStringLiteral("SELECT SUM(Hodnota) FROM %1 WHERE Cislo_pracovnika = ? AND Modul = ?")
                .arg(pay_list_table(month));
        },
        {employee, module}, [&](store::Query& q) { total.add(q.value(0).toDouble()); });
    return without_noise(total.value());
}

double pay_list_range_sum(store::Database& payroll, int employee_from, int employee_to, int module_from,
                          int module_to, int month_from, int month_to) {
    AmountSum total;
    run_in_parts(
        payroll, existing_months(payroll, month_from, month_to),
        [](int month) {
            return QStringLiteral("SELECT SUM(Hodnota) FROM %1 WHERE Cislo_pracovnika >= ? AND Cislo_pracovnika <= ?"
                                  " AND Modul >= ? AND Modul <= ? AND Mesic >= ? AND Mesic <= ?")
                .arg(pay_list_table(month));
        },
        {employee_from, employee_to, module_from, module_to, month_from, month_to},
        [&](store::Query& q) { total.add(q.value(0).toDouble()); });
    return total.value();
}

double taxable_income(store::Database& payroll, int employee, int month_from, int month_to,
                      const StatutoryParameters& statutory) {
    AmountSum total;
    run_in_parts(
        payroll, existing_months(payroll, month_from, month_to),
        [](int month) {
            return QStringLiteral("SELECT Modul, Sloupec, Hodnota FROM %1 WHERE Cislo_pracovnika = ? AND Modul IN (2, 3, 5)")
                .arg(pay_list_table(month));
        },
        {employee}, [&](store::Query& q) {
            const int module = q.value(0).toInt();
            if (module == 5 && !taxable_compensation_column(q.value(1).toInt(), statutory)) return;
            total.add(round_decimal(q.value(2).toDouble(), 0, DecimalRounding::HalfEven));
        });
    return total.value();
}

SocialDiscount social_discount(store::Database& payroll, int month) {
    SocialDiscount result;
    if (month < 1 || month > 12 || !payroll.tableExists(pay_list_table(month))) return result;
    store::Query q = payroll.query(
        QStringLiteral("SELECT SUM(Hodnota), COUNT(*) FROM %1 WHERE Modul = 70").arg(pay_list_table(month)));
    if (!q.next()) return result;
    result.count = q.value(1).toInt();
    result.base = rounded_up(q.value(0).toDouble());
    result.discount = rounded_up(result.base * 0.05);
    return result;
}

PayListSums::PayListSums(store::Database& payroll, int month_from, int month_to) {
    QHash<std::pair<int, int>, AmountSum> sums;
    run_in_parts(
        payroll, existing_months(payroll, month_from, month_to),
        [](int month) {
            return QStringLiteral("SELECT Cislo_pracovnika, Modul, SUM(Hodnota) FROM %1 GROUP BY Cislo_pracovnika, Modul")
                .arg(pay_list_table(month));
        },
        {}, [&](store::Query& q) {
            sums[{static_cast<int>(q.int64(0)), static_cast<int>(q.int64(1))}].add(q.value(2).toDouble());
        });
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) sums_.insert(it.key(), without_noise(it.value().value()));
}

double PayListSums::sum(int employee, int module) const { return sums_.value({employee, module}, 0.0); }

int PayListSums::employeeCount() const {
    QSet<int> employees;
    for (auto it = sums_.cbegin(); it != sums_.cend(); ++it) employees.insert(it.key().first);
    return static_cast<int>(employees.size());
}

} // namespace morvel::payroll
