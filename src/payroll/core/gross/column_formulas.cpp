/*
 * Works out the money figures of a gross-wage entry and the texts proposed into its fields. Four
 * values pass through column_amount to an amount, while salary, hours and month pass through the
 * rate functions to prefill_proposal, which turns the result into text with a decimal comma. In
 * the other direction typed_number turns typed text back into a number, and find_external_input
 * relies on it before its look-up. Nothing is kept between calls.
 */
#include "payroll/core/gross/column_formulas.h"

#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel::payroll {

namespace {

// Exact halves go to the even neighbour, so 0.125 becomes 0.12 and 0.375 becomes 0.38.
double hallers(double x) {
    return round_decimal(x, 2, DecimalRounding::HalfEven);
}

// 174 hours make the month the hourly rate counts with.
constexpr double month_hours = 174;

} // namespace

double column_amount(int formula, const std::array<double, 4>& v) {
    const auto [a, b, c, d] = v;
    double x = 0;
    switch (formula) {
    case 1:
        x = a;
        break;
    case 2:
        x = b;
        break;
    case 3:
        x = c;
        break;
    case 4:
        x = d;
        break;
    case 5:
        x = a * b;
        break;
    case 6:
        x = a * b / 100;
        break;
    case 7:
        x = c * a * b / 100;
        break;
    case 8:
        x = a * b + c * d;
        break;
    case 9:
        // c raises the product by that many percent: a 8, b 150 and c 25 give 1200 × 125 / 100 =
        // 1500.
        x = a * b * (c + 100) / 100;
        break;
    case 10:
        x = c * a * b;
        break;
    case 11:
        // The test of b keeps infinity and NaN out of the amount. With a 300, b 20, c 2 and d 5
        // the result is 5 + 2 × 15 = 35.
        x = b == 0 ? 0 : d + c * (a / b);
        break;
    case 12:
        x = c * (a * b / 100) / 100;
        break;
    default:
        x = 0;
    }
    return hallers(x);
}

QString proposal_text(double value) {
    return shortest_decimal_text(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

double daily_rate_from_salary(int salary, int month, int year) {
    const int weekdays = weekdays_in_month(month, year, DateValue(), DateValue());
    // The cast keeps the fraction that an integer division would drop: 30000 over 22 weekdays is
    // 1363.636…, rounded to 1363.64.
    return weekdays == 0 ? 0 : hallers(double(salary) / weekdays);
}

std::optional<double> hourly_rate_from_salary(int salary, double weekly_hours, int month, int year) {
    if (weekly_hours == 0) return std::nullopt;
    // The daily rate arrives already rounded, so rounding happens twice: 30000 over 21 weekdays is
    // 1428.57, and / 40 × 5 then gives 178.57.
    return hallers(daily_rate_from_salary(salary, month, year) / weekly_hours * 5);
}

double hourly_rate_from_salary_174(int salary) {
    return hallers(salary / month_hours);
}

QString prefill_proposal(int code, double constant, const PrefillSources& s) {
    // Codes 1 and 2 pass the typed text on unchanged, the other cases format a number. A code
    // without a case, 8 among them, gets no proposal here.
    switch (code) {
    case 1:
        return s.days.value_or(QString());
    case 2:
        return s.hours.value_or(QString());
    case 3:
        // Calling an empty std::function throws, so an unset callback is replaced by a proposal of
        // zero.
        return proposal_text(s.holiday_average ? s.holiday_average(1) : 0);
    case 5:
        return proposal_text(s.overtime_rate);
    case 6:
        return proposal_text(s.holiday_average ? s.holiday_average(2) : 0);
    case 7:
        return proposal_text(constant);
    case 9:
        return proposal_text(s.month_total);
    case 10:
        return proposal_text(daily_rate_from_salary(s.salary, s.month, s.year));
    case 11: {
        const auto rate = hourly_rate_from_salary(s.salary, s.weekly_hours, s.month, s.year);
        return rate ? proposal_text(*rate) : QString();
    }
    case 12:
        return proposal_text(hourly_rate_from_salary_174(s.salary));
    default:
        return {};
    }
}

int basic_salary_of(store::Database& payroll, int employee) {
    // COALESCE matters for each part, since a single NULL would turn the whole sum into NULL.
    return payroll
        .scalar(QStringLiteral("SELECT COALESCE(Staly_plat,0) + COALESCE(Os_oh_1,0) + COALESCE(Os_oh_2,0)"
                               " + COALESCE(Os_oh_3,0) + COALESCE(Os_oh_4,0) + COALESCE(Os_oh_5,0)"
                               " FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo"),
                {employee})
        .toInt();
}

ExternalInputAnswer find_external_input(store::Database& payroll, const QString& typed) {
    if (typed.trimmed().isEmpty()) return {};
    if (!payroll.tableExists(QStringLiteral("Vstup_ex")))
        return {std::nullopt,
                QStringLiteral("Nebyl nalezen soubor \"VSTUP_EX.DB\", nelze zadávat externí vstup.")};
    const std::optional<double> number = typed_number(typed);
    const QString not_found =
        QStringLiteral("POZOR !!!   Položka nebyla v souboru \"VSTUP_EX.DB\" nalezena.");
    if (!number) return {std::nullopt, not_found};
    // The number is rounded to a whole one, halves to even, so "12,5" searches for 12 while the
    // text of the answer still starts with "12,5".
    store::Query q = payroll.query(
        QStringLiteral("SELECT Text, Sazba FROM Vstup_ex WHERE Cislo_prace = ? ORDER BY Pocitadlo LIMIT 1"),
        {static_cast<qint64>(std::nearbyint(*number))});
    if (!q.next()) return {std::nullopt, not_found};
    return {ExternalInputFound{typed + QStringLiteral(": ") + q.value(0).toString(),
                               proposal_text(q.value(1).toDouble())},
            {}};
}

std::optional<double> typed_number(const QString& text) {
    QString t = text.trimmed();
    // Plain and no-break spaces go as digit grouping before the comma becomes a point. "1.234,5"
    // turns into "1.234.5" and is refused.
    t.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace morvel::payroll
