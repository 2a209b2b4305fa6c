/*
 * Answers single questions about an employee or an insurer from the payroll tables, mostly with
 * one scalar query whose missing result turns into zero or an empty text. Sickness days by periods
 * take more work: the monthly wage tables that exist are read in batches, and each row's text is
 * parsed into a period and counted by day. Only the attribute setter writes.
 */
#include "payroll/core/queries/employee_queries.h"

#include "payroll/core/gross/gross_wage_table.h"
#include "platform/store/database.h"
#include "platform/store/query.h"

#include <QDate>
#include <QStringList>

namespace morvel::payroll {

namespace {

// A statement may attach at most ten table files.
constexpr int months_per_statement = 10;
// Compared with the distance from start to end, so a period of 366 days, both ends included, is
// still accepted.
constexpr int longest_period_days = 366;

// A two-digit number at `from` (0-based) of the text; -1 when it is none.
int two_digits(const QString& text, int from) {
    bool ok = false;
    // Trimming lets " 5" count as 5. The -1 for anything unreadable later makes the date invalid,
    // and the row then counts 0.
    const int n = text.mid(from, 2).trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

double weekly_working_time(store::Database& payroll, int employee) {
    return payroll.scalar(QStringLiteral("SELECT tpd FROM Os_karty WHERE Cislo = ?"), {employee}).toDouble();
}

int compensated_sickness_days(store::Database& payroll, int employee) {
    // Nahrady may be missing from the database, and the query below could not run without it. With
    // the table but no rows, SUM is NULL and becomes 0.
    if (!payroll.tableExists(QStringLiteral("Nahrady"))) return 0;
    return payroll
        .scalar(QStringLiteral("SELECT SUM(Dnu_kalendarnich) FROM Nahrady WHERE Cislo_pracovnika = ?"), {employee})
        .toInt();
}

int sickness_days_of_row(const QString& text, int row_month, int year) {
    if (text.size() < 13) return 0;
    const int start_day = two_digits(text, 5), start_month = two_digits(text, 7);
    const int end_day = two_digits(text, 9), end_month = two_digits(text, 11);
    const QDate end(year, end_month, end_day);
    // A start month later than the end month means the period began the year before. With year
    // 2026, 28 December to 3 January runs from 2025 into 2026 and counts 4 days for a row of month
    // 12 and 3 for a row of month 1.
    const QDate start(start_month > end_month ? year - 1 : year, start_month, start_day);
    if (!start.isValid() || !end.isValid() || end < start || start.daysTo(end) >= longest_period_days) return 0;
    int days = 0;
    for (QDate day = start; day <= end; day = day.addDays(1))
        if (day.month() == row_month) ++days;
    return days;
}

int sickness_days_by_periods(store::Database& payroll, int employee, int year) {
    QList<int> months;
    for (int month = 1; month <= 12; ++month)
        if (payroll.tableExists(gross_wage_table_name(month))) months << month;
    int days = 0;
    // Twelve existing tables are read as ten and then two.
    for (int start = 0; start < months.size(); start += months_per_statement) {
        QStringList parts;
        QVariantList params;
        for (int i = start; i < std::min<int>(start + months_per_statement, months.size()); ++i) {
            parts << QStringLiteral("SELECT Text, Mesic FROM %1 WHERE Cislo_pracovnika = ? AND Modul = 4")
                         .arg(gross_wage_table_name(months[i]));
            params << employee;
        }
        // UNION ALL keeps rows that are equal in text and month; a plain UNION would merge them
        // and lose their days.
        store::Query q = payroll.query(parts.join(QStringLiteral(" UNION ALL ")), params);
        while (q.next()) days += sickness_days_of_row(q.value(0).toString(), q.value(1).toInt(), year);
    }
    return std::max(days, 0);
}

// Months 1 to 3 use "4min" and later quarters the one before them: kind 2 in May has index (5 - 1)
// / 3 = 1 and gives "PdovH1akt".
QString holiday_average_field(int kind, int month) {
    if ((kind != 1 && kind != 2) || month < 1 || month > 12) return {};
    static const char* quarters[4] = {"4min", "1akt", "2akt", "3akt"};
    return QStringLiteral("Pdov%1%2")
        .arg(kind == 1 ? QLatin1Char('D') : QLatin1Char('H'))
        .arg(QLatin1String(quarters[(month - 1) / 3]));
}

double holiday_average(store::Database& payroll, int employee, int kind, int month) {
    const QString field = holiday_average_field(kind, month);
    if (field.isEmpty()) return -1;
    // A column name cannot be bound as a parameter, so it is inserted into the text; it can only
    // be one of the names built above.
    return payroll.scalar(QStringLiteral("SELECT %1 FROM Os_karty WHERE Cislo = ?").arg(field), {employee}).toDouble();
}

QString employee_attribute(store::Database& payroll, int employee, const QString& id) {
    return payroll.scalar(QStringLiteral("SELECT hodnota FROM karty WHERE cislo = ? AND id = ?"), {employee, id})
        .toString()
        .trimmed();
}

void set_employee_attribute(store::Database& payroll, int employee, const QString& id, const QString& value) {
    // An update that changes no row means the attribute is not stored yet, so it is inserted. The
    // transaction keeps the two steps together.
    payroll.transaction([&] {
        if (value.isEmpty()) {
            payroll.exec(QStringLiteral("DELETE FROM karty WHERE cislo = ? AND id = ?"), {employee, id});
        } else if (payroll.exec(QStringLiteral("UPDATE karty SET hodnota = ? WHERE cislo = ? AND id = ?"),
                                {value, employee, id}) == 0) {
            payroll.exec(QStringLiteral("INSERT INTO karty (cislo, id, hodnota) VALUES (?, ?, ?)"), {employee, id, value});
        }
    });
}

QString insurer_code(store::Database& payroll, int insurer) {
    return payroll.scalar(QStringLiteral("SELECT Kod_zp FROM Zdr_poj WHERE Cislo = ?"), {insurer}).toString().trimmed();
}

} // namespace morvel::payroll
