#include "payroll/core/outputs/insurance_month_totals.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "platform/store/database.h"

#include <QSet>

namespace morvel::payroll {

namespace {

const QString shared_taxation_mark = QStringLiteral("zdaňuje pracovník číslo");

// The pay list writes the kind or class first and then, after a blank, the blocked mark: the
// first word is what counts, so a blocked base is taken like any other.
QString first_word(const QString& note) { return note.trimmed().section(QLatin1Char(' '), 0, 0); }

std::vector<PayListRow> module_rows(store::Database& payroll, int month, int module, int first, int last) {
    OutputFilter range;
    range.employee_from = first;
    range.employee_to = last;
    return read_month_rows(payroll, range, month, QStringLiteral(" AND Modul = ?"), {module});
}

int whole(double crowns) { return static_cast<int>(crowns); }

} // namespace

bool taxed_on_own_record(store::Database& payroll, int month, int employee) {
    return payroll
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Modul = 63 AND Cislo_pracovnika = ? AND "
                                      "substr(Poznamka, 1, ?) = ?")
                           .arg(pay_list_name(month)),
                       {employee, shared_taxation_mark.size(), shared_taxation_mark})
               .toInt() == 0;
}

SocialInsuranceTotals social_insurance_month_totals(store::Database& payroll, int month, const SocialRates& rates,
                                                    int first_employee, int last_employee) {
    SocialInsuranceTotals totals;
    for (const PayListRow& row : module_rows(payroll, month, 61, first_employee, last_employee)) {
        if (taxed_on_own_record(payroll, month, row.employee)) ++totals.insured;
        totals.base += whole(crowns_half_even(row.value));
        totals.employee_premium += whole(crowns_up(row.value * rates.employee / 100));
    }
    totals.employer_premium = whole(crowns_up(totals.base * rates.employer / 100));
    return totals;
}

DiscountTotals employer_discount_month_totals(store::Database& payroll, int month, int first_employee,
                                              int last_employee) {
    static const QSet<QString> classes{"a", "b", "c", "d", "e", "f", "g"};
    DiscountTotals totals;
    double base = 0;
    for (const PayListRow& row : module_rows(payroll, month, 70, first_employee, last_employee)) {
        if (!classes.contains(first_word(row.note))) continue;
        ++totals.rows;
        base += row.value;
    }
    totals.base = whole(crowns_half_even(base));
    totals.discount = whole(crowns_up(totals.base * 5.0 / 100));
    return totals;
}

DiscountTotals employee_discount_month_totals(store::Database& payroll, int month, const SocialRates& rates,
                                              int first_employee, int last_employee) {
    DiscountTotals totals;
    const QString withheld_sql =
        QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE Modul = 7 AND Cislo_pracovnika = ?").arg(pay_list_name(month));
    for (const PayListRow& row : module_rows(payroll, month, 61, first_employee, last_employee)) {
        if (first_word(row.note) != QLatin1String("5")) continue;
        ++totals.rows;
        totals.base += whole(crowns_half_even(row.value));
        const int due = whole(crowns_up(row.value * rates.employee / 100));
        const int withheld = whole(crowns_half_even(payroll.scalar(withheld_sql, {row.employee}).toDouble()));
        totals.discount += due - withheld;
    }
    return totals;
}

} // namespace morvel::payroll
