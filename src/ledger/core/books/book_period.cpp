#include "ledger/core/books/book_period.h"

#include "shared/core/dates.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

int month_of(const QString& text) {
    return is_not_blank(text) ? str_to_int_or_zero(text.trimmed()) : 0;
}

} // namespace

BookPeriod BookPeriod::of(int year, const QString& first_text, const QString& last_text) {
    return BookPeriod{year, month_of(first_text), month_of(last_text), first_text.trimmed(), last_text.trimmed()};
}

BookPeriod BookPeriod::of(int year, int first_month, int last_month) {
    return BookPeriod{year, first_month, last_month, QString::number(first_month), QString::number(last_month)};
}

bool months_allow_run(const QString& first_text, const QString& last_text) {
    const int first = month_of(first_text), last = month_of(last_text);
    return first >= 1 && first <= 12 && last >= 1 && last <= 12;
}

QString obdobi_slovy(int month) {
    static const char* const names[] = {"leden", "únor",  "březen", "duben",   "květen",   "červen",
                                        "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};
    if (month < 1 || month > 12) return QStringLiteral("???");
    return QString::fromUtf8(names[month - 1]);
}

QString period_heading(const BookPeriod& p) {
    const QString months = p.single_month()
                               ? obdobi_slovy(p.first_month)
                               : obdobi_slovy(p.first_month) + QStringLiteral(" - ") + obdobi_slovy(p.last_month);
    return QStringLiteral("za účetní období %1 %2").arg(months).arg(p.year, 4, 10, QLatin1Char('0'));
}

QString end_date_text(const BookPeriod& p) {
    return QStringLiteral("%1.%2.%3:").arg(days_in_month(p.last_month, p.year)).arg(p.last_text).arg(p.year);
}

} // namespace morvel::ledger
