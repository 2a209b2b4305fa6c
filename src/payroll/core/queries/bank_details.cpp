/*
 * Checks whether payment details are complete and joins them into one line of text; the two
 * functions share only the test for blank text, which counts spaces as blank.
 */
#include "payroll/core/queries/bank_details.h"

#include <QStringList>

namespace morvel::payroll {

namespace {
bool blank(const QString& text) { return text.trimmed().isEmpty(); }
} // namespace

bool bank_details_complete(const BankDetails& d) {
    // The case of the letters does not matter, so "ne" also means no account.
    const bool no_account = blank(d.account) || (d.account.size() >= 2 && d.account.left(2).toUpper() == QLatin1String("NE"));
    if (no_account)
        return blank(d.bank_code) && blank(d.variable_symbol) && blank(d.constant_symbol) && blank(d.specific_symbol);
    return !blank(d.bank_code) && !blank(d.variable_symbol) && !blank(d.constant_symbol);
}

QString bank_details_line(const QString& account, int bank_code, const QString& variable, int constant,
                          const QString& specific) {
    QString text = account.trimmed();
    // Code 800 becomes "/0800", but constant symbol 308 below stays "KS 308".
    if (bank_code != 0) text += QStringLiteral("/%1").arg(bank_code, 4, 10, QLatin1Char('0'));
    QStringList parts{text};
    if (!blank(variable)) parts << QStringLiteral("VS %1").arg(variable.trimmed());
    if (constant != 0) parts << QStringLiteral("KS %1").arg(constant);
    if (!blank(specific)) parts << QStringLiteral("SS %1").arg(specific.trimmed());
    return parts.join(QStringLiteral("  "));
}

} // namespace morvel::payroll
