#include "payroll/core/annual_tax/income_certificate.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/statutory/child_tax_credit.h"
#include "shared/core/payroll_helpers.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace morvel::payroll {

namespace {

QSet<int> withholding_months_of(const EmployeeYear& rows) {
    QSet<int> months;
    for (const PayListRow& row : rows.rows)
        if (is_withholding_tax_row(row)) months.insert(row.month);
    return months;
}

void add_month(QList<int>& months, int month) {
    if (!months.contains(month)) months << month;
}

int premium_ceiling(double base, double rate) {
    // A hair of floating noise must not cost a crown.
    return static_cast<int>(std::ceil(base * rate / 100.0 - 1e-9));
}

// The class of a monthly invalidity credit by the firm's own amounts (the net pay wrote those).
int invalidity_class(int amount, const StatutoryParameters& monthly) {
    if (amount == monthly.full_invalidity_credit + monthly.ztpp_credit) return 4;
    if (amount == monthly.ztpp_credit) return 3;
    if (amount == monthly.full_invalidity_credit) return 2;
    if (amount == monthly.partial_invalidity_credit) return 1;
    return amount == 0 ? 0 : -1;
}

void count_child(IncomeCertificate& c, const PayListRow& row, int year) {
    if (row.note.trimmed().isEmpty()) return;
    const ChildPayLine line = split_child_pay_line(row.note);
    auto child = std::find_if(c.children.begin(), c.children.end(), [&](const CertificateChild& k) {
        return k.birth_number.compare(line.birth_number, Qt::CaseInsensitive) == 0;
    });
    if (child == c.children.end()) {
        c.children.push_back({line.first_name + QLatin1Char(' ') + line.surname, line.birth_number, {}});
        child = c.children.end() - 1;
    }
    for (int order = 1; order <= 3; ++order)
        if (has_child_tax_credit(year) && child_tax_credit_for_month(order, row.month, year) == line.amount)
            add_month(child->months[static_cast<size_t>(order - 1)], row.month);
}

} // namespace

ChildPayLine split_child_pay_line(const QString& note) {
    const QString padded = note.leftJustified(100, QLatin1Char(' '));
    QString without_dashes = note;
    without_dashes.remove(QLatin1Char('-'));
    without_dashes = without_dashes.leftJustified(100, QLatin1Char(' '));
    ChildPayLine line;
    line.surname = padded.mid(0, 30).trimmed();
    line.first_name = padded.mid(30, 20).trimmed();
    line.address = padded.mid(50, 30).trimmed();
    line.birth_number = without_dashes.mid(80, 13).trimmed();
    bool ok = false;
    const int amount = padded.mid(93, 7).trimmed().toInt(&ok);
    line.amount = ok ? amount : 0;
    return line;
}

IncomeCertificate income_certificate(const EmployeeYear& rows, int year, const StatutoryParameters& monthly) {
    IncomeCertificate c;
    c.has_pay_lists = !rows.months.isEmpty();
    c.sums = annual_tax_sums(rows.rows, monthly);
    const QSet<int> withholding = withholding_months_of(rows);
    QSet<int> with_income;
    for (const PayListRow& row : rows.rows) {
        if (withholding.contains(row.month)) continue;
        switch (row.module) {
        case 2:
        case 3:
            if (std::abs(row.value) > 0.001) with_income.insert(row.month);
            break;
        case 63:
            c.partial_base += row.value;
            c.employee_share += employee_share_from_line(row.note);
            if (solidarity_tax_increase(year, static_cast<int>(row.value / 1.34)) >= 1) add_month(c.solidarity_months, row.month);
            break;
        case 66:
            if (row.value > 0) add_month(c.taxpayer_credit_months, row.month);
            break;
        case 67: {
            const int cls = invalidity_class(static_cast<int>(std::lround(row.value)), monthly);
            if (cls > 0) add_month(c.invalidity_months[static_cast<size_t>(cls)], row.month);
            else if (cls < 0) add_month(c.unknown_invalidity_months, row.month);
            break;
        }
        case 68:
            c.student_credit += row.value;
            add_month(c.study_months, row.month);
            break;
        case 88: count_child(c, row, year); break;
        default: break;
        }
    }
    for (int month : rows.months)
        if (with_income.contains(month)) c.income_months << month;
    c.premium = static_cast<int>(std::nearbyint(c.partial_base - c.sums.income - c.employee_share));
    std::sort(c.children.begin(), c.children.end(), [](const CertificateChild& a, const CertificateChild& b) {
        return a.birth_number.compare(b.birth_number, Qt::CaseInsensitive) < 0;
    });
    return c;
}

WithholdingCertificate withholding_certificate(const EmployeeYear& rows, double employer_social_rate,
                                               double employer_health_rate) {
    WithholdingCertificate c;
    c.has_pay_lists = !rows.months.isEmpty();
    const QSet<int> withholding = withholding_months_of(rows);
    for (const PayListRow& row : rows.rows) {
        if (!withholding.contains(row.month)) continue;
        switch (row.module) {
        case 2:
        case 3: c.income += row.value; break;
        case 9:
            if (row.note.startsWith(QStringLiteral("srážková"))) c.tax += row.value;
            break;
        case 61: c.social_base += row.value; break;
        case 62: c.health_base += row.value; break;
        default: break;
        }
    }
    c.months = withholding.values();
    std::sort(c.months.begin(), c.months.end());
    c.premium = premium_ceiling(c.social_base, employer_social_rate) + premium_ceiling(c.health_base, employer_health_rate);
    return c;
}

QString month_list_text(const QList<int>& months) {
    QStringList parts;
    for (int m : months) parts << QString::number(m);
    return parts.join(QLatin1Char(','));
}

} // namespace morvel::payroll
