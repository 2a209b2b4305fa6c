#include "payroll/core/payments/deduction_breakdown.h"

#include "platform/store/database.h"
#include "platform/store/query.h"

#include <algorithm>

namespace morvel::payroll {

namespace {

QString employee_breakdown_name(store::Database& payroll, int employee) {
    store::Query q = payroll.query(QStringLiteral("SELECT Prijmeni, Jmeno FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo"),
                                   {employee});
    if (!q.next()) return QStringLiteral("jméno nenalezeno");
    return q.value(0).toString().trimmed() + QStringLiteral("  ") + q.value(1).toString().trimmed();
}

QString four(const QString& number) { return QStringLiteral("%1").arg(number.trimmed().toInt(), 4, 10, QLatin1Char('0')); }

} // namespace

QString BreakdownRow::key() const {
    return bank_code + account.leftJustified(20, QLatin1Char(' '), true) + variable.leftJustified(10, QLatin1Char(' '), true) +
           constant + specific.leftJustified(10, QLatin1Char(' '), true);
}

QList<BreakdownRow> deduction_breakdown(store::Database& payroll, const GatheringContext& c,
                                        const std::vector<PaymentOrderItem>& items, bool through_collecting) {
    QList<BreakdownRow> rows;
    QHash<int, QString> names;
    QStringList ignored;  // a negative rest is listed by the gathering, here it only pays nothing
    for (const PaymentOrderItem& item : items) {
        if (!item.chosen || item.kind != PaymentOrderItem::Kind::Deduction) continue;
        const bool collecting = through_collecting && item.column_name.toUpper().contains(QLatin1String("*DIS*"));
        store::Query q = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Kcs, Ucet, Kod_banky, Variabilni, Konstantni,"
                                                      " Specificky FROM Fixni WHERE Sloupec = ? AND Cislo_pracovnika"
                                                      " BETWEEN ? AND ? ORDER BY Cislo_pracovnika, Pocitadlo"),
                                       {item.column, c.first_employee, c.last_employee});
        while (q.next()) {
            const int employee = q.value(0).toInt();
            const QString account = q.value(2).toString().trimmed();
            if (account.left(2).toUpper() == QLatin1String("NE")) continue;
            const double amount = fixed_item_amount(payroll, c, employee, item.column, q.value(1).toDouble(), ignored);
            if (std::fabs(amount) <= 0.001) continue;
            BreakdownRow r;
            r.employee = employee;
            r.column = item.column;
            r.column_name = item.column_name;
            r.amount = amount;
            if (collecting) {
                r.account = c.collecting_account;
                r.bank_code = QStringLiteral("0800");
                r.variable = r.specific = c.savings_organisation;
                r.constant = QStringLiteral("0138");
            } else {
                r.account = account;
                r.bank_code = four(q.value(3).toString());
                r.variable = substitute_symbol(q.value(4).toString(), c);
                r.constant = four(q.value(5).toString());
                r.specific = substitute_symbol(q.value(6).toString(), c);
            }
            if (!names.contains(employee)) names.insert(employee, employee_breakdown_name(payroll, employee));
            r.employee_name = names.value(employee);
            rows << r;
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const BreakdownRow& a, const BreakdownRow& b) { return a.key() < b.key(); });
    return rows;
}

QString breakdown_restriction(const GatheringContext& c, const std::vector<PaymentOrderItem>& items) {
    QString text = QStringLiteral("rozpis zahrnuje sloupec VL:  ");
    for (const PaymentOrderItem& item : items)
        if (item.chosen && item.kind == PaymentOrderItem::Kind::Deduction)
            text += QStringLiteral("%1  ").arg(item.column, 2, 10, QLatin1Char('0'));
    if (c.first_employee != 1 || c.last_employee != 999999)
        text += QStringLiteral(",   pracovníci  %1 až %2").arg(c.first_employee).arg(c.last_employee);
    return text;
}

} // namespace morvel::payroll
