#include "shared/core/range_lists.h"

#include "shared/core/text_format.h"

#include <QRegularExpression>

namespace morvel {
namespace {

const QString kOr = QStringLiteral(" OR ");

bool is_operator(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('x');
}

bool is_field_name(const QString& field) {
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return name.match(field).hasMatch();
}

// The bound as the integer's own decimal text, or an empty text when it is not an integer.
QString integer_text(const QString& bound) {
    bool ok = false;
    const qint64 value = bound.toLongLong(&ok, 10);
    return ok ? QString::number(value) : QString();
}

QString not_a_number(const QString& bound, const QString& text) {
    return QStringLiteral("Hodnota „%1“ v zadání „%2“ není celé číslo.").arg(bound, text);
}

// " OR (F=v)" or " OR (F>=a AND F<=b)" for a value "v" or "a:b".
SqlCondition value_condition(const QString& value, const QString& field, const QString& text) {
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        const QString v = integer_text(value);
        if (v.isEmpty()) return {QString(), not_a_number(value, text)};
        return {kOr + QStringLiteral("(%1=%2)").arg(field, v), QString()};
    }
    const QString low = integer_text(value.left(colon));
    if (low.isEmpty()) return {QString(), not_a_number(value.left(colon), text)};
    const QString high = integer_text(value.mid(colon + 1));
    if (high.isEmpty()) return {QString(), not_a_number(value.mid(colon + 1), text)};
    return {kOr + QStringLiteral("(%1>=%2 AND %1<=%3)").arg(field, low, high), QString()};
}

QString too_long(const QString& text) {
    return QStringLiteral("Zadání „%1“ je příliš dlouhé, rozdělte je prosím na menší části.").arg(text);
}

// The joined list without its leading " OR ", or an error when it does not fit.
bool finish(QString& list, QString& error, const QString& text) {
    if (list.startsWith(kOr)) list.remove(0, kOr.size());
    if (list.size() <= kMaxRangeConditionLength) return true;
    list.clear();
    error = too_long(text);
    return false;
}

} // namespace

SqlCondition range_list_condition(const QString& list, const QString& field) {
    if (!is_field_name(field)) return {QString(), QStringLiteral("Neplatný název pole „%1“.").arg(field)};
    if (trim_text(list) == QStringLiteral("*")) return {};
    QString compact = list;
    compact.remove(QLatin1Char(' '));
    SqlCondition result;
    for (const QString& part : split_trimmed(compact, QLatin1Char(','))) {
        const SqlCondition one = value_condition(part, field, list);
        if (!one.ok()) return one;
        result.sql += one.sql;
        if (result.sql.size() > kMaxRangeConditionLength + kOr.size()) return {QString(), too_long(list)};
    }
    finish(result.sql, result.error, list);
    return result;
}

QStringList split_signed_terms(const QString& formula) {
    QString text = formula;
    if (text.isEmpty() || !is_operator(text.at(0))) text.prepend(QLatin1Char('+'));
    QStringList terms;
    QChar op = text.at(0);
    QString collected;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (is_operator(c)) {
            terms << trim_text(op + collected);
            op = c;
            collected.clear();
        } else {
            collected += c;
        }
    }
    if (!collected.isEmpty()) terms << trim_text(op + collected);
    return terms;
}

SqlCondition module_column_condition(const QString& term) {
    if (term.size() < 2 || !term.at(1).isLetter())
        return {QString(), QStringLiteral("Člen „%1“ nemá tvar znaménko, písmeno a číslo.").arg(term)};
    const QString column =
        term.at(1) == QLatin1Char('m') ? QStringLiteral("MODUL") : QStringLiteral("SLOUPEC");
    return value_condition(term.mid(2), column, term);
}

FormulaConditions formula_to_conditions(const QString& formula) {
    if (trim_text(formula) == QStringLiteral("*")) return {};
    QString compact = formula;
    compact.remove(QLatin1Char(' '));
    FormulaConditions result;
    for (QString term : split_signed_terms(compact)) {
        if (term.size() > 1 && term.at(1).isDigit()) term.insert(1, QLatin1Char('s'));
        const SqlCondition one = module_column_condition(term);
        if (!one.ok()) return {QString(), QString(), one.error};
        (term.at(0) == QLatin1Char('+') ? result.plus : result.other) += one.sql;
        if (result.plus.size() + result.other.size() > 2 * (kMaxRangeConditionLength + kOr.size()))
            return {QString(), QString(), too_long(formula)};
    }
    if (!finish(result.plus, result.error, formula) || !finish(result.other, result.error, formula))
        return {QString(), QString(), result.error};
    return result;
}

bool number_in_range_text(qint64 number, const QString& range) {
    const qsizetype dash = range.indexOf(QLatin1Char('-'));
    if (dash <= 0 || range.endsWith(QLatin1Char('-'))) return false;
    for (QChar c : range)
        if (c != QLatin1Char('-') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return false;
    bool ok_low = false;
    bool ok_high = false;
    const qint64 low = keep_digits(range.left(dash)).toLongLong(&ok_low);
    const QString high_digits = keep_digits(range.mid(dash + 1));
    const qint64 high = high_digits.isEmpty() ? 0 : high_digits.toLongLong(&ok_high);
    if (!ok_low || (!high_digits.isEmpty() && !ok_high)) return false;
    return low <= number && number <= high;
}

bool number_in_list(qint64 number, const QString& list) {
    QString token;
    auto hit = [&]() {
        if (token.isEmpty()) return false;
        if (token.contains(QLatin1Char('-'))) return number_in_range_text(number, token);
        bool ok = false;
        const qint64 value = token.toLongLong(&ok);
        return ok && value == number;
    };
    for (QChar c : list) {
        if (c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            token += c;
            continue;
        }
        if (hit()) return true;
        token.clear();
    }
    return hit();
}

} // namespace morvel
