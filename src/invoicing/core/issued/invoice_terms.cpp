#include "invoicing/core/issued/invoice_terms.h"

#include "shared/core/dates.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

DateValue due_date(DateValue issued, const QString& due_days) {
    const QDate start = issued.date();
    if (!start.isValid()) return issued;
    int day = start.day() + str_to_int_or_zero(due_days);
    int month = start.month(), year = start.year();
    while (day > days_in_month(month, year)) {
        day -= days_in_month(month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return DateValue::fromDate(QDate(year, month, day));
}

QString iban_text(const QString& country_code, const QString& bank_code, const QString& account) {
    if (is_blank(account)) return {};
    QString number = account;
    while (number.endsWith(QLatin1Char(' '))) number.chop(1);
    if (number.size() >= 4 && number.at(number.size() - 4) == QLatin1Char('-')) number.remove(number.size() - 4, 1);
    const qsizetype dash = number.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        number = number.left(dash) + pad_left_char(number.mid(dash + 1), 10, QLatin1Char('0'));
    number = pad_left_char(number, 16, QLatin1Char('0'));
    QString text = pad_text(country_code, 4, QLatin1Char(' '), false) + QLatin1Char(' ') +
                   zero_pad(str_to_int_or_zero(bank_code), 4);
    for (int group = 0; group < 4; ++group) text += QLatin1Char(' ') + number.mid(group * 4, 4);
    return text;
}

} // namespace morvel::invoicing
