/*
 * Supplies the pay-list sums and the head count for the older statement. Amounts are returned
 * unrounded, so callers can add several of them before rounding once with up().
 */
#include "payroll/core/submissions/statement_sums.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "platform/date_value.h"
#include "platform/store/database.h"

#include <QDate>
#include <QHash>

namespace morvel::payroll {

double pay_list_sum(store::Database& payroll, int month, int module, const RowKinds& kinds) {
    QString sql = QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE Modul = ?").arg(pay_list_name(month));
    QVariantList params{module};
    if (!kinds.first.isEmpty()) {
        // The test for an empty first character is needed because instr finds an empty string in
        // any text, which would make rows without a note match. COALESCE turns a null note into an
        // empty one, so NOT keeps such rows too.
        const QString begins = QStringLiteral("(COALESCE(substr(Poznamka, 1, 1), '') <> '' AND instr(?, substr(Poznamka, 1, 1)) > 0)");
        sql += kinds.except ? QStringLiteral(" AND NOT ") + begins : QStringLiteral(" AND ") + begins;
        // Appended second because its placeholder follows the one for the module.
        params << kinds.first;
    }
    return payroll.scalar(sql, params).toDouble();
}

int insured_employee_count(store::Database& payroll, int month, int year) {
    QHash<int, DateValue> ends;
    if (payroll.tableExists(QStringLiteral("Os_karty"))) {
        store::Query cards = payroll.query(QStringLiteral("SELECT Cislo, pomer_do FROM Os_karty"));
        while (cards.next()) {
            const store::Record card = cards.record();
            ends.insert(card.integer(QStringLiteral("Cislo")), card.date(QStringLiteral("pomer_do")));
        }
    }
    const QDate first(year, month, 1);
    const DateValue last_day = DateValue::fromDate(first.addDays(first.daysInMonth() - 1));
    store::Query rows = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Poznamka FROM %1 WHERE Modul = 61")
                                          .arg(pay_list_name(month)));
    int count = 0;
    while (rows.next()) {
        // Rows of kind 3 belong to the pension-only group and are not counted among the insured.
        if (rows.value(1).toString().startsWith(QLatin1Char('3'))) continue;
        const DateValue end = ends.value(rows.value(0).toInt());
        // No end date means the employment continues. One ending on the last day of the month is
        // not counted: for January, 31 January is left out and 1 February counts.
        if (end.isNull() || end > last_day) ++count;
    }
    return count;
}

qint64 up(double crowns) { return static_cast<qint64>(crowns_up(crowns)); }

} // namespace morvel::payroll
