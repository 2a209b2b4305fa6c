#include "ledger/core/entry/entry_text_rules.h"

#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

bool has_other_than_blank_and_zero(const QString& text, bool skip_first_comma) {
    bool comma_skipped = !skip_first_comma;
    for (const QChar c : text) {
        if (c == QLatin1Char(',') && !comma_skipped) {
            comma_skipped = true;
            continue;
        }
        if (c != QLatin1Char(' ') && c != QLatin1Char('0')) return true;
    }
    return false;
}

} // namespace

bool je_udaj(const QString& text) {
    return has_other_than_blank_and_zero(text, false);
}

bool jsou_koruny(const QString& text) {
    return has_other_than_blank_and_zero(text, true);
}

bool udaj_zadan(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char(' ')) return true;
    return false;
}

double cell_number(const QString& text) {
    return str_to_float_or_zero(text.trimmed());
}

int cell_integer(const QString& text) {
    return str_to_int_or_zero(text.trimmed());
}

QString number_cell_text(double value) {
    return shortest_decimal_text(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString rate_text(double rate) {
    QString text = QString::number(rate, 'g', 15);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace morvel::ledger
