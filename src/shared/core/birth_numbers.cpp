#include "shared/core/birth_numbers.h"

#include "shared/core/text_format.h"

#include <QDate>

#include <algorithm>

namespace morvel {
namespace {

bool ascii_digits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// The calendar month of a month field, 0 when the field is none of the four series.
int calendar_month(int field) {
    if (field >= 71 && field <= 82) return field - 70;
    if (field >= 51 && field <= 62) return field - 50;
    if (field >= 21 && field <= 32) return field - 20;
    if (field >= 1 && field <= 12) return field;
    return 0;
}

} // namespace

bool is_valid_birth_number(const QString& text) {
    if (!text.contains(QLatin1Char('/'))) return false;
    QString digits = text;
    digits = trim_text(digits.remove(QLatin1Char('/')));
    if (!ascii_digits(digits) || (digits.size() != 9 && digits.size() != 10)) return false;
    const int yy = digits.mid(0, 2).toInt();
    int year = 1900 + yy;
    if (digits.size() == 10) {
        const int remainder = static_cast<int>(digits.left(9).toLongLong() % 11);
        const int check = digits.at(9).digitValue();
        if (check != (remainder == 10 ? 0 : remainder)) return false;
        if (yy < 54) year = 2000 + yy;
    }
    const int month = calendar_month(digits.mid(2, 2).toInt());
    return month != 0 && QDate(year, month, digits.mid(4, 2).toInt()).isValid();
}

DateValue birth_date_from_birth_number(const QString& text) {
    const QString digits = keep_digits(text);
    if (digits.size() < 6) return DateValue();
    const int yy = digits.mid(0, 2).toInt();
    const int month = calendar_month(digits.mid(2, 2).toInt());
    if (month == 0) return DateValue();
    // Nine digits were issued only before 1954, so such a number is always of the 1900s.
    const int year = yy > 53 || digits.size() == 9 ? 1900 + yy : 2000 + yy;
    return DateValue::fromDate(QDate(year, month, digits.mid(4, 2).toInt()));
}

int sex_of_birth_number(const QString& text) {
    if (text.size() < 6) return 0;
    bool ok = false;
    const int field = text.mid(2, 2).toInt(&ok);
    if (!ok) return 0;
    if ((field >= 51 && field <= 62) || (field >= 71 && field <= 82)) return 2;
    if ((field >= 1 && field <= 12) || (field >= 21 && field <= 32)) return 1;
    return 0;
}

QString sex_letter_of_birth_number(const QString& text) {
    switch (sex_of_birth_number(text)) {
    case 1:
        return QStringLiteral("M");
    case 2:
        return QStringLiteral("Ž");
    default:
        return QStringLiteral("0");
    }
}

} // namespace morvel
