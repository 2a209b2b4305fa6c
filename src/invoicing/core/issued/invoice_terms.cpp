#include "invoicing/core/issued/invoice_terms.h"

#include "platform/file_error.h"
#include "shared/core/bank_files/bank_file_fields.h"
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
    QString number;
    try {
        number = bank_files::CzechAccount::parse(account).digits16();
    } catch (const FileError&) {
        return {};  // an account no bank could take has no IBAN either; "účet:" still shows it
    }
    QString text = pad_text(country_code, 4, QLatin1Char(' '), false) + QLatin1Char(' ') +
                   zero_pad(str_to_int_or_zero(bank_code), 4);
    for (int group = 0; group < 4; ++group) text += QLatin1Char(' ') + number.mid(group * 4, 4);
    return text;
}

} // namespace morvel::invoicing
