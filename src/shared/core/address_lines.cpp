#include "shared/core/address_lines.h"

#include "shared/core/text_format.h"

namespace morvel {
namespace {

bool is_digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Position of the first character that is neither a digit nor a space, or -1.
qsizetype town_start(const QString& line) {
    for (qsizetype i = 0; i < line.size(); ++i)
        if (!is_digit(line.at(i)) && line.at(i) != QLatin1Char(' ')) return i;
    return -1;
}

// Position of the first digit that follows a non-digit, or -1.
qsizetype house_number_start(const QString& street) {
    for (qsizetype i = 1; i < street.size(); ++i)
        if (is_digit(street.at(i)) && !is_digit(street.at(i - 1))) return i;
    return -1;
}

} // namespace

QString postcode_from_line(const QString& line) {
    const qsizetype end = town_start(line);
    return keep_digits(end < 0 ? line : line.left(end)).left(5);
}

QString town_from_line(const QString& line) {
    const qsizetype start = town_start(line);
    return start < 0 ? QString() : line.mid(start);
}

QString house_number_from_street(const QString& street) {
    const qsizetype start = house_number_start(street);
    return start < 0 ? QString() : trim_text(street.mid(start, 10));
}

QString street_without_number(const QString& street) {
    const qsizetype start = house_number_start(street);
    return trim_text(start < 0 ? street : street.left(start)).left(30);
}

QString format_postcode(const QString& text) {
    if (text.size() != 5 || keep_digits(text).size() != 5) return text;
    return text.left(3) + QLatin1Char(' ') + text.right(2);
}

} // namespace morvel
