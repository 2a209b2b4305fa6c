#include "payroll/core/submissions/employee/submission_values.h"

#include "shared/core/file_names.h"

#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/statement_lines.h"
#include "shared/core/birth_numbers.h"
#include "shared/core/dates.h"

namespace morvel::payroll {

QString birth_number_without_separators(const QString& stored) {
    QString out = stored;
    return out.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

QString digits_of(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

StreetAndNumber split_street_line(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) return {QString(), text};
    return {text.left(blank), text.mid(blank + 1)};
}

QDate card_ddmmyy_date(const QString& text, const QString& label, int current_year) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    const bool digits = t.size() == 6 && digits_of(t) == t;
    const QDate day = digits ? QDate(year_of_two_digits(t.mid(4, 2).toInt(), current_year), t.mid(2, 2).toInt(),
                                     t.left(2).toInt())
                             : QDate();
    if (!day.isValid())
        throw StatementError(QStringLiteral("%1 „%2“ na kartě pracovníka není platné datum ve tvaru DDMMRR.").arg(label, t));
    return day;
}

QString iso_day(const QDate& day) { return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

QString submission_sex(const SubmissionEmployee& e) {
    const QString stored = e.text(QStringLiteral("CSSZ102")).trimmed();
    return stored.isEmpty() ? sex_letter_of_birth_number(e.text(QStringLiteral("rc"))) : stored;
}

QString submission_file_stem(const QString& prefix, const QDateTime& now, const SubmissionEmployee& e) {
    return prefix + now.toString(QStringLiteral("yyMMdd_HHmmss")) + QLatin1Char('_') +
           file_name_part(e.text(QStringLiteral("Prijmeni")) + QLatin1Char(' ') + e.text(QStringLiteral("Jmeno"))) +
           QLatin1Char('_') + QString::number(e.number);
}

xml::XmlAttributes submission_attributes(std::initializer_list<std::pair<const char*, QString>> pairs) {
    xml::XmlAttributes out;
    for (const auto& [name, value] : pairs) out.append({QLatin1String(name), value});
    return out;
}

} // namespace morvel::payroll
