#pragma once
#include "platform/date_value.h"

#include <QString>

namespace morvel::invoicing {

// The due date: the issue date's day plus the due days, stepping over the ends of months
// (February by year % 4 alone).
DateValue due_date(DateValue issued, const QString& due_days);

// The IBAN text printed on the invoice, "CZ12 0100 0000 3512 3456 7890"; empty for no account or
// one that is not a Czech account.
QString iban_text(const QString& country_code, const QString& bank_code, const QString& account);

} // namespace morvel::invoicing
