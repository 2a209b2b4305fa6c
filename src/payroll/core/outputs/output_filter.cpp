#include "payroll/core/outputs/output_filter.h"

namespace morvel::payroll {

namespace {

// Blank gives `blank`; anything but digits is refused.
int filter_number(const QString& typed, int blank, int field, const QString& what) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return blank;
    bool digits = text.size() <= 9;
    for (QChar c : text) digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits) throw OutputFilterError(field, QStringLiteral("%1 musí být celé číslo bez znaménka.").arg(what));
    return text.toInt();
}

} // namespace

OutputFilter OutputFilter::parse(const OutputFilterTexts& texts, bool alphabetical) {
    OutputFilter f;
    f.alphabetical = alphabetical;
    f.employee_from = filter_number(texts.from, 1, 0, QStringLiteral("Číslo pracovníka od"));
    f.employee_to = filter_number(texts.to, 999999, 1, QStringLiteral("Číslo pracovníka do"));
    if (f.employee_from != 1 || f.employee_to != 999999)
        f.restriction = QStringLiteral("pracovníci  %1  -  %2").arg(f.employee_from).arg(f.employee_to);
    for (int k = 0; k < 10; ++k) {
        f.aspects[k] = filter_number(texts.aspects[k], -1, 2 + k, QStringLiteral("Volitelné hledisko %1").arg(k + 1));
        if (f.aspects[k] >= 0) f.restriction += QStringLiteral("   V%1: %2").arg(k + 1).arg(f.aspects[k]);
    }
    return f;
}

bool OutputFilter::wants(int employee, const std::array<int, 10>& row_aspects) const {
    if (employee < employee_from || employee > employee_to) return false;
    for (int k = 0; k < 10; ++k)
        if (aspects[k] >= 0 && row_aspects[k] != aspects[k]) return false;
    return true;
}

QString OutputFilter::condition(const QString& number_column, QVariantList& params) const {
    QString sql = QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(number_column);
    params << employee_from << employee_to;
    for (int k = 0; k < 10; ++k)
        if (aspects[k] >= 0) {
            sql += QStringLiteral(" AND Volit_%1 = ?").arg(k + 1);
            params << aspects[k];
        }
    return sql;
}

QString OutputFilter::order(const QString& number_column, const QString& tail) const {
    const QString rest = tail.isEmpty() ? QString() : QStringLiteral(", ") + tail;
    if (alphabetical) return QStringLiteral(" ORDER BY Prijmeni, Jmeno, %1%2").arg(number_column, rest);
    return QStringLiteral(" ORDER BY %1%2").arg(number_column, rest);
}

} // namespace morvel::payroll
