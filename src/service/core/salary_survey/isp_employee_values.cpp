#include "service/core/salary_survey/isp_employee_values.h"

#include "platform/store/record.h"
#include "service/core/salary_survey/isp_card_values.h"
#include "service/core/salary_survey/isp_payroll_rows.h"
#include "service/core/salary_survey/isp_table.h"
#include "shared/core/action_error.h"
#include "shared/core/birth_numbers.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>
#include <map>

namespace morvel::service {

namespace {

// A rounded value of the survey: to the nearest whole number, an exact half to the even one.
qint64 whole(double x) { return static_cast<qint64>(round_decimal(x, 0, DecimalRounding::HalfEven)); }

int date_key(const store::Record& card, const QString& field, int missing) {
    const DateValue d = card.date(field);
    if (d.isNull()) return missing;
    const QDate date = d.date();
    return date_number(date.day(), date.month(), date.year());
}

// The days of month m of year Y that lie in the employment from-to (as yyyymmdd numbers).
int employment_days(int year, int month, int from, int to) {
    int days = 0;
    for (int d = 1; d <= days_in_month(month, year); ++d) {
        const int key = date_number(d, month, year);
        if (from <= key && key <= to) ++days;
    }
    return days;
}

// The granted amount of a pay-list note: 0 the fixed salary, 1-5 a personal supplement, -1 none.
int note_marker(const QString& note) {
    const QString upper = note.toUpper();
    for (int k = 5; k >= 1; --k)
        if (upper.contains(QStringLiteral("OS OH %1").arg(k))) return k;
    return upper.contains(QLatin1String("ST PLAT")) ? 0 : -1;
}

double note_amount(const QString& note) {
    const qsizetype first = note.indexOf(QLatin1Char('*'));
    const qsizetype second = first < 0 ? -1 : note.indexOf(QLatin1Char('*'), first + 1);
    if (second < 0) return 0;
    return str_to_float_or_zero(note.mid(first + 1, second - first - 1));
}

int minutes_of(const QString& fund) { return time_to_minutes(fund); }

QString education_letter(int code) {
    static const char letters[] = "ABCDEHJKLMNRTV";
    return code >= 1 && code <= 14 ? QString(QLatin1Char(letters[code - 1])) : QString();
}

// "12,5", "3": the shortest decimal text with the decimal comma.
QString comma_decimal(double x) { return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(',')); }

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

QString card_text_or_zero(const store::Record& card, const QString& field) {
    const QString text = card.text(field);
    return blank(text) ? QStringLiteral("0") : text;
}

// The column sums of "VL…" or "HR…": the two letters become a "+", then signs and column numbers.
double column_sum(const QString& source, const double (&sums)[100]) {
    const QString t = QLatin1Char('+') + source.mid(2);
    double total = 0;
    for (qsizetype i = 0; i + 1 < t.size(); i += 3) {
        const QString digits = t.mid(i + 1, 2);
        bool ok = !digits.isEmpty();
        for (QChar c : digits) ok = ok && c.isDigit();
        if (!ok) throw ActionError(QStringLiteral("Zdroj „%1“: „%2“ není číslo sloupce.").arg(source, digits));
        const int c = digits.toInt();
        if (c < 1 || c > 99) continue;
        total += t.at(i) == QLatin1Char('+') ? sums[c] : -sums[c];
    }
    return total;
}

} // namespace

int IspPeriod::period_days() const {
    int days = 0;
    for (int m = 1; m <= last_month; ++m) days += days_in_month(m, year);
    return days;
}

double isp_source_value(const QString& text, const IspSums& sums) {
    const QString source = text.toUpper();
    if (source.startsWith(QLatin1Char('X'))) return 0;
    if (source.startsWith(QLatin1String("STALY"))) return sums.granted[0];
    for (int k = 1; k <= 5; ++k)
        if (source.startsWith(QStringLiteral("OSOH%1").arg(k))) return sums.granted[k];
    if (source.startsWith(QLatin1String("VL"))) return column_sum(source.trimmed(), sums.columns);
    if (source.startsWith(QLatin1String("HR"))) return column_sum(source.trimmed(), sums.hours);
    if (source.startsWith(QLatin1String("VOL10"))) return sums.optional_attributes[10];
    for (int k = 1; k <= 9; ++k)
        if (source.startsWith(QStringLiteral("VOL%1").arg(k))) return sums.optional_attributes[k];
    return 0;  // also "KARTA" and an empty source
}

double isp_years_of_employment(const QDate& start, int year, int last_month) {
    if (!start.isValid()) return 0;
    const int steps = (year * 12 + last_month) - (start.year() * 12 + start.month());
    // A start after the period counts no time.
    return steps <= 0 ? 0 : round_decimal(steps / 12.0, 2);
}

std::optional<QVariantHash> isp_employee_record(const IspPeriod& period, const store::Record& card,
                                                const IspEmployeeRows& rows,
                                                const std::function<void(int)>& column_shown) {
    const int number = card.integer(QStringLiteral("Cislo"));
    try {
        IspSums sums;
        qint64 sick_days = 0;
        for (const IspGrossRow& row : rows.gross) {
            if (column_shown) column_shown(row.column);
            if (row.column >= 1 && row.column <= 99) sums.hours[row.column] += row.unworked_hours;
            if (row.module == 4 && (row.text.startsWith(QLatin1Char('N')) || row.text.startsWith(QLatin1Char('O'))))
                sick_days += whole(row.unworked_days);
        }
        double compensation_days = 0;
        double compensation_paid = 0;
        int minutes_ab = 0;
        int minutes_c = 0;
        for (const IspCompensation& c : rows.compensations) {
            compensation_days += c.working_days;
            compensation_paid += c.total;
            minutes_ab += minutes_of(c.funds[0]) + minutes_of(c.funds[1]);
            minutes_c += minutes_of(c.funds[2]);
        }
        sick_days += whole(compensation_days);

        double sum53 = 0, sum81_84 = 0, sum7 = 0, sum8 = 0;
        qint64 absence_days = 0;
        bool any_row = false;
        std::map<int, double> module54;  // by month
        for (const IspPayRow& row : rows.pay) {
            if (row.module == 54) module54[row.month] += row.value;
            const bool in_columns = row.column >= 1 && row.column <= 99;
            const bool in_modules = row.module == 52 || row.module == 53 || (row.module >= 81 && row.module <= 84);
            if (!in_columns && !in_modules) continue;
            any_row = true;
            if (in_columns) sums.columns[row.column] += row.value;
            if (row.module == 7) sum7 += row.value;
            else if (row.module == 8) sum8 += row.value;
            else if (row.module == 53) sum53 += row.value;
            else if (row.module >= 81 && row.module <= 84) sum81_84 += row.value;
            else if (row.module == 52) absence_days += whole(row.value);
            const int marker = note_marker(row.note);
            if (marker < 0) continue;
            const double granted = note_amount(row.note);
            if (std::fabs(granted) > 0.001) sums.granted[marker] = granted;
        }
        if (!any_row) return std::nullopt;
        qint64 absence_hours = 0;
        for (const auto& [month, hours] : module54) absence_hours += whole(hours);
        for (int k = 1; k <= 10; ++k) sums.optional_attributes[k] = card.integer(QStringLiteral("Volit_%1").arg(k));

        const QStringList& src = period.sources;
        const auto source = [&](int item) { return item <= src.size() ? src[item - 1] : QString(); };
        const auto evaluate = [&](int item) { return isp_source_value(source(item), sums); };
        const QString card_values = card.text(QStringLiteral("Udaj_pro_ISP"));
        const auto value = [&](int k) { return isp_card_value(card_values, k); };

        const int from = date_key(card, QStringLiteral("pomer_od"), 1);
        const int to = date_key(card, QStringLiteral("pomer_do"), 99999999);
        int registered_days = 0;
        for (int m = 1; m <= period.last_month; ++m) registered_days += employment_days(period.year, m, from, to);
        const int period_end = date_number(days_in_month(period.last_month, period.year), period.last_month, period.year);
        const bool in_register = from <= period_end && period_end <= to;
        const int days = period.period_days();

        QVariantHash r;
        r[QStringLiteral("Jmeno")] = card.text(QStringLiteral("Prijmeni")) + QLatin1Char(' ') + card.text(QStringLiteral("Jmeno"));
        r[QStringLiteral("U1")] = str_to_int_or_zero(source(1).trimmed());
        r[QStringLiteral("U2")] = str_to_int_or_zero(source(2).trimmed());
        r[QStringLiteral("U3")] = number;
        const DateValue born = card.date(QStringLiteral("narozen"));
        r[QStringLiteral("U4")] = born.isNull() ? 0 : born.date().year();
        r[QStringLiteral("U5")] = sex_of_birth_number(card.text(QStringLiteral("rc")));
        QString education = value(1).toUpper();
        if (education.isEmpty()) education = QStringLiteral("3");
        if (education.at(0).isDigit()) {
            bool ok = false;
            const int code = education.toInt(&ok);
            if (!ok) throw ActionError(QStringLiteral("Vzdělání „%1“ není celé číslo.").arg(education));
            education = education_letter(code);
        }
        r[QStringLiteral("U6")] = education.left(1);
        r[QStringLiteral("U7")] = value(2).isEmpty() ? QStringLiteral("CZ") : value(2);
        r[QStringLiteral("U8")] = period.unit_code;
        r[QStringLiteral("U9")] = str_to_int_or_zero(value(3));
        r[QStringLiteral("U10")] = str_to_int_or_zero(value(4));
        r[QStringLiteral("U11")] = value(5).isEmpty() ? 1 : str_to_int_or_zero(value(5));
        r[QStringLiteral("U12")] = card.number(QStringLiteral("tpd"));
        r[QStringLiteral("U13")] = isp_years_of_employment(card.date(QStringLiteral("pomer_od")).date(), period.year,
                                                           period.last_month);
        r[QStringLiteral("U14")] = str_to_float_or_zero(value(6));
        r[QStringLiteral("U15")] = sum53;
        for (int item = 16; item <= 18; ++item) r[QStringLiteral("U%1").arg(item)] = evaluate(item);
        r[QStringLiteral("U19")] = days > 0 ? round_decimal(static_cast<double>(registered_days) / days, 4) : 0.0;
        r[QStringLiteral("U20")] = in_register ? 1 : 2;
        for (int item = 21; item <= 23; ++item)
            r[QStringLiteral("U%1").arg(item)] = source(item).toUpper().startsWith(QLatin1String("KARTA"))
                                                     ? QVariant(str_to_int_or_zero(value(item - 14)))
                                                     : QVariant(whole(evaluate(item)));
        for (int item = 24; item <= 52; ++item) r[QStringLiteral("U%1").arg(item)] = whole(evaluate(item));
        r[QStringLiteral("U53")] = card.number(period.last_month == 6 ? QStringLiteral("PdovH2akt") : QStringLiteral("PdovH4akt"));
        r[QStringLiteral("U54")] = whole(sum81_84);
        r[QStringLiteral("U55")] = whole(sum8);
        r[QStringLiteral("U56")] = whole(sum7);
        r[QStringLiteral("U57")] = str_to_int_or_zero(value(10));
        r[QStringLiteral("U58")] = sick_days;
        r[QStringLiteral("U59")] = registered_days;
        r[QStringLiteral("U60")] = absence_days;
        r[QStringLiteral("U61")] = value(11);

        const DateValue ended = card.date(QStringLiteral("pomer_do"));
        r[QStringLiteral("AA0085")] = card_text_or_zero(card, QStringLiteral("AA0085"));
        r[QStringLiteral("AA0744")] = QString::number(absence_hours);
        r[QStringLiteral("AA0568")] = ended.isNull() ? QString() : ended.date().toString(QStringLiteral("yyyyMMdd"));
        r[QStringLiteral("AA0750")] = QString::number(whole(compensation_paid));
        r[QStringLiteral("AA1586")] = QString::number(whole(evaluate(61)));
        r[QStringLiteral("AA1591")] = card_text_or_zero(card, QStringLiteral("AA1591"));
        r[QStringLiteral("AA1594")] = card_text_or_zero(card, QStringLiteral("AA1594"));
        const char* evaluated[] = {"AA1595", "AA1598", "AA0749", "AA0603", "AA1596", "AA1597", "AA1592", "AA1593"};
        for (int i = 0; i < 8; ++i) r[QString::fromLatin1(evaluated[i])] = QString::number(whole(evaluate(64 + i)));
        r[QStringLiteral("AA1587")] = comma_decimal(round_decimal(minutes_ab / 60.0, 2));
        r[QStringLiteral("AA0745")] = comma_decimal(round_decimal(minutes_c / 60.0, 2));

        // What the card completion typed wins over what the pay lists give.
        for (const char* code : {"AA0744", "AA0568", "AA0750", "AA1586", "AA1591", "AA1594", "AA1595", "AA1598",
                                 "AA0749", "AA0603", "AA1596", "AA1597", "AA1592", "AA1593", "AA1587", "AA0745"}) {
            const QString typed = card.text(QString::fromLatin1(code));
            if (!blank(typed)) r[QString::fromLatin1(code)] = typed;
        }
        return r;
    } catch (const ActionError& e) {
        throw ActionError(QStringLiteral("Pracovník %1: %2").arg(number).arg(e.message()));
    }
}

} // namespace morvel::service
