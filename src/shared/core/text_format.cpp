#include "shared/core/text_format.h"

#include "platform/grouped_number.h"
#include "shared/core/decimal_rounding.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace morvel {

QString synthetic_account_text(qint64 su) {
    return su > 0 && su < 1000 ? zero_pad(su, 3) : QString::number(su);
}

QString zero_pad(qint64 value, int width) {
    return pad_text(QString::number(value), width, QLatin1Char('0'), true);
}

QString repeat_char(QChar c, int count) {
    return count > 0 ? QString(count, c) : QString();
}

QString spaces(int count) {
    return repeat_char(QLatin1Char(' '), count);
}

QString pad_text(const QString& text, int width, QChar fill, bool left) {
    if (text.size() >= width) return text;
    const QString filling(width - text.size(), fill);
    return left ? filling + text : text + filling;
}

QString pad_left_char(const QString& text, int width, QChar fill) {
    return pad_text(text, width, fill, true);
}

QString pad_left_stars(const QString& text, int width) {
    return pad_text(text, width, QLatin1Char('*'), true);
}

QString trim_text(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

bool is_not_blank(const QString& text) {
    return !trim_text(text).isEmpty();
}

bool is_blank(const QString& text) {
    return trim_text(text).isEmpty();
}

QString trim_side(int side, const QString& text) {
    if (is_blank(text)) return QString();
    if (side == 1) {
        qsizetype i = 0;
        while (i < text.size() && text.at(i) == QLatin1Char(' '))
            ++i;
        return text.mid(i);
    }
    if (side == 2) {
        qsizetype n = text.size();
        while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
            --n;
        return text.left(n);
    }
    return text;
}

QString keep_digits(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits;
}

QString strip_dashes_slashes(const QString& text) {
    if (is_blank(text)) return text;
    QString result = text;
    result.remove(QLatin1Char('-'));
    result.remove(QLatin1Char('/'));
    return result;
}

QString zero_if_blank(const QString& text) {
    return is_blank(text) ? QStringLiteral("0") : text;
}

QStringList split_trimmed(const QString& text, QChar delimiter) {
    const QStringList parts = text.split(delimiter, Qt::KeepEmptyParts);
    QStringList result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        if (!last || !parts.at(i).isEmpty()) result << trim_text(parts.at(i));
    }
    return result;
}

TextPair split_at_last_space(const QString& text) {
    const qsizetype at = text.lastIndexOf(QLatin1Char(' '));
    if (at < 0) return {QString(), text};
    return {text.left(at), text.mid(at + 1)};
}

QString text_in_parentheses(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0) return QString();
    const qsizetype length = text.size() - 1 - (open + 1);
    return length > 0 ? text.mid(open + 1, length) : QString();
}

QString nth_semicolon_field(const QString& text, int n) {
    if (n < 1 || text.isEmpty()) return QString();
    QStringList fields(1);
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(';') && !quoted)
            fields << QString();
        else
            fields.last() += c;
    }
    return n <= fields.size() ? trim_text(fields.at(n - 1)) : QString();
}

namespace {

bool read_int(const QString& text, int* value) {
    bool ok = false;
    *value = text.toInt(&ok, 10);
    return ok;
}

// A number written with the decimal comma: digits, at most one comma, an optional exponent.
bool read_comma_number(const QString& text, double* value) {
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    const QString t = trim_text(text);
    if (!form.match(t).hasMatch()) return false;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *value = QLocale::c().toDouble(c, &ok);
    return ok && std::isfinite(*value);
}

} // namespace

int str_to_int_or_zero(const QString& text) {
    int value = 0;
    return read_int(text, &value) ? value : 0;
}

int str_to_int_or_minus1(const QString& text) {
    int value = 0;
    return read_int(text, &value) ? value : -1;
}

double str_to_float_or_zero(const QString& text) {
    double value = 0;
    return read_comma_number(text, &value) ? value : 0.0;
}

bool is_float_text(const QString& text) {
    double value = 0;
    return read_comma_number(text, &value);
}

double parse_amount(const QString& text) {
    QString t = text;
    const QString group = QLocale::system().groupSeparator();
    if (group != QStringLiteral(",")) t.remove(group);
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    return str_to_float_or_zero(t);
}

int decimal_digit(qint64 value, int n) {
    if (value == -1) return -1;
    if (n < 1 || n > 19) return 0;
    qint64 divisor = 1;
    for (int i = 1; i < n; ++i)
        divisor *= 10;
    return static_cast<int>((value / divisor) % 10);
}

int variant_to_int_0_999(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0;
    qint64 number = 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        number = trim_text(value.toString()).toLongLong(&ok, 10);
        if (!ok) return 0;
    } else {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d)) return 0;
        number = static_cast<qint64>(std::clamp(std::trunc(d), -1e15, 1e15));
    }
    return static_cast<int>(std::clamp<qint64>(number, 0, 999));
}

int pair_key(const QVariant& first, const QVariant& second) {
    return variant_to_int_0_999(first) * 1000 + variant_to_int_0_999(second);
}

QString new_guid_hex() {
    const QUuid id = QUuid::createUuid();
    if (id.isNull()) return QString();
    return QString::fromLatin1(id.toByteArray(QUuid::Id128)).toUpper();
}

namespace {

QString amount_text(int width, int decimals, double x, bool space_without_point) {
    const bool negative = !(x > 0) && std::fabs(x) >= 0.0001;
    QString text = fixed_decimal_text(negative ? std::fabs(x) : x, decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // One blank between the millions and the hundred-thousands, never more.
    if (point < 0) {
        if (space_without_point && text.size() > 6) text.insert(text.size() - 6, QLatin1Char(' '));
    } else if (point + 1 > 7) {
        text.insert(point - 6, QLatin1Char(' '));
    }
    if (negative) text.prepend(QLatin1Char('-'));
    return pad_text(text, width, QLatin1Char(' '), true);
}

QString with_comma(QString text) {
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString format_amount(int width, int decimals, double x) {
    return amount_text(width, decimals, x, true);
}

QString format_amount_b(int width, int decimals, double x) {
    return amount_text(width, decimals, x, false);
}

QString format_fixed_comma(int width, int decimals, double x) {
    return pad_text(with_comma(fixed_decimal_text(x, decimals)), width, QLatin1Char(' '), true);
}

QString int_or_dots(qint64 value) {
    return value == 0 ? QStringLiteral("... ") : QString::number(value);
}

QString amount_or_dots(double x) {
    return std::fabs(x) <= 0.001 ? QStringLiteral("...   ") : format_amount(0, 2, x);
}

QString grouped_or_dots(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...") : format_grouped(x); }

QString format_grouped(double x) {
    return grouped_number(fixed_decimal_text(x, 2));
}

QString format_two_decimals(double x) {
    return with_comma(fixed_decimal_text(x, 2));
}

QString format_number_auto(double x) {
    const QString text = shortest_decimal_text(x);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && text.size() - point - 1 >= 3) return grouped_number(text);
    return format_grouped(x);
}

QString format_one_decimal_dot(double x) {
    return fixed_decimal_text(x, 1);
}

} // namespace morvel
