/*
 * Works out the text of an attribute for one employee. raw_value fetches it according to `funkce`,
 * from the employee card or as a sum over a month's pay table; correct then reshapes it according
 * to `korekce`, and function_value joins the two steps. The free functions are the single
 * conversions and the parser that turns a range list into an SQL condition. A conversion that
 * fails on its input mostly gives an empty text, whereas a sum that cannot be formed gives
 * "chyba".
 */
#include "payroll/core/jmhz/attribute_functions.h"

#include "payroll/core/jmhz/attribute_table.h"
#include "payroll/core/queries/employee_queries.h"
#include "platform/store/database.h"
#include "shared/core/address_lines.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace morvel::payroll {

namespace {

struct RangeItemField {
    QString field;
    QString value;
};

// "S12" is column 12, "M3" module 3, "12" column 12.
RangeItemField range_item_field(const QString& item, const QString& field) {
    const QString t = item.trimmed();
    if (!t.isEmpty()) {
        const QChar c = t.at(0).toUpper();
        if (c == QLatin1Char('S')) return {QStringLiteral("sloupec"), t.mid(1).trimmed()};
        if (c == QLatin1Char('M')) return {QStringLiteral("modul"), t.mid(1).trimmed()};
    }
    return {field, t};
}

// A whole number is bound as an integer so that it compares as a number with the column; other
// text is bound unchanged.
QVariant range_value(const QString& text) {
    bool whole = false;
    const int n = text.toInt(&whole);
    return whole ? QVariant(n) : QVariant(text);
}

QString month_table(const char* stem, int month) {
    return QLatin1String(stem) + zero_pad(month, 2);
}

} // namespace

// "5.3.2026" gives "2026-03-05"; a date that does not exist, such as "31.2.2026", gives an empty
// text.
QString date_to_iso(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    const QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString strip_slashes(const QString& text) { return QString(text).remove(QLatin1Char('/')); }

QString number_to_ceiling_integer(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double x = t.toDouble(&ok);
    if (!ok || !std::isfinite(x)) return {};
    return QString::number(static_cast<qint64>(std::ceil(x)));
}

// Anything but "true" in some letter case gives "N", an empty text included.
QString true_to_yes_no(const QString& text) {
    return text.toLower() == QLatin1String("true") ? QStringLiteral("A") : QStringLiteral("N");
}

QString ddmmyy_to_iso_date(const QString& text, int current_year) {
    if (text.size() != 6) return {};
    bool ok = false;
    const int yy = text.right(2).toInt(&ok);
    // toInt accepts a sign, so a year part like "-5" has to be refused separately.
    if (!ok || yy < 0) return {};
    const int year = year_of_two_digits(yy, current_year);
    return QStringLiteral("%1-%2-%3").arg(year).arg(text.mid(2, 2), text.left(2));
}

// The tenth digit must equal the first nine modulo 11, with remainder 10 written as 0. For
// "1000000001", 100000000 leaves 1 and matches; for "1000000090", 100000009 leaves 10, so the
// check digit is 0.
bool is_valid_oic(const QString& text) {
    if (text.size() != 10 || text.at(0) != QLatin1Char('1')) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const qint64 n = text.left(9).toLongLong();
    const int check = text.at(9).digitValue();
    const int remainder = static_cast<int>(n % 11);
    return check == (remainder == 10 ? 0 : remainder);
}

// Builds one OR term for each non-empty item and collects the values in placeholder order.
// "S1-5,M3,20" becomes "(sloupec BETWEEN ? AND ? OR modul = ? OR sloupec = ?)" with 1, 5, 3, 20.
std::optional<RangeCondition> range_condition(const QString& ranges) {
    QStringList terms;
    QVariantList params;
    for (const QString& raw : ranges.split(QLatin1Char(','))) {
        const QString item = raw.trimmed();
        if (item.isEmpty()) continue;
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            const RangeItemField one = range_item_field(item, QStringLiteral("sloupec"));
            terms << one.field + QStringLiteral(" = ?");
            params << range_value(one.value);
            continue;
        }
        const RangeItemField lower = range_item_field(item.left(dash), QStringLiteral("sloupec"));
        // An upper bound without a letter takes the lower bound's field, so "M2-4" means modules 2
        // to 4.
        const RangeItemField upper = range_item_field(item.mid(dash + 1), lower.field);
        terms << upper.field + QStringLiteral(" BETWEEN ? AND ?");
        params << range_value(lower.value) << range_value(upper.value);
    }
    // A blank list is no condition at all, not one that matches everything; sum_of answers it with
    // "chyba".
    if (terms.isEmpty()) return std::nullopt;
    // The brackets keep the OR terms together behind the employee test in sum_of. Without them the
    // later terms would match rows of other employees.
    return RangeCondition{QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')'), params};
}

AttributeEvaluator::AttributeEvaluator(const QString& payroll_folder)
    : current_year(QDate::currentDate().year()),
      db_(std::make_unique<store::Database>(store::Database::readOnly(payroll_folder))) {}

// Defined here because deleting through the unique_ptr needs the complete type of store::Database.
AttributeEvaluator::~AttributeEvaluator() = default;

// The expression becomes part of the select list, so it can be a column or a calculation over the
// card; the employee number is bound. No card gives an invalid value, which card_text turns into
// an empty text.
QVariant AttributeEvaluator::card_field_value(const QString& expression, int employee) {
    store::Query q = db_->confinedQuery(
        QStringLiteral("select %1 hodnota from os_karty where cislo = :cislo").arg(expression), {employee},
        {QStringLiteral("os_karty")});
    if (!q.next()) return {};
    return q.value(0);
}

// The written forms suit the corrections that read them: dates as "5.3.2026" for date_to_iso,
// booleans as "True" for true_to_yes_no, and a decimal comma that number_to_ceiling_integer
// accepts.
QString AttributeEvaluator::card_text(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("d.M.yyyy"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: {
        // Fifteen significant digits drop binary residue: 0.1 + 0.2 is written "0,3".
        QString t = QString::number(value.toDouble(), 'g', 15);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    default: return value.toString();
    }
}

QString AttributeEvaluator::sum_of(const QString& table, const QString& column, const QString& ranges, int employee) {
    const std::optional<RangeCondition> condition = range_condition(ranges);
    if (!condition || !db_->tableExists(table)) return QStringLiteral("chyba");
    // The summed column is the only name the parameter puts into the statement: it must be one
    // of the table's own columns.
    const QString summed = column.trimmed();
    if (db_->fieldInfo(table, summed).type == store::FieldType::None) return QStringLiteral("chyba");
    try {
        const QVariant sum = db_->scalar(
            QStringLiteral("SELECT sum(%1) vysledek FROM %2 WHERE cislo_pracovnika = ? AND %3")
                .arg(summed, table, condition->sql),
            QVariantList{employee} + condition->params);
        // A sum over no rows is NULL and gives an empty text, distinct from a sum of 0. The
        // conversion to double sends an integer sum through the same number format in card_text.
        return card_text(sum.isValid() && !sum.isNull() ? QVariant(sum.toDouble()) : QVariant());
    } catch (const store::StoreError&) {
        return QStringLiteral("chyba");
    }
}

// Month 3 reads table "listin03"; the summed column is fixed, unlike in gross_pay_sum.
QString AttributeEvaluator::net_pay_sum(int month, const QString& ranges, int employee) {
    return sum_of(month_table("listin", month), QStringLiteral("hodnota"), ranges, employee);
}

QString AttributeEvaluator::gross_pay_sum(int month, const QString& ranges, const QString& column, int employee) {
    return sum_of(month_table("hrube", month), column, ranges, employee);
}

// The codes pick a conversion; a code not listed here passes the text through unchanged.
QString AttributeEvaluator::correct(int code, const QString& text) {
    switch (code) {
    case 1: return date_to_iso(text);
    case 2: return strip_slashes(text);
    case 3: return number_to_ceiling_integer(text);
    case 4: return true_to_yes_no(text);
    case 5: return house_number_from_street(text);
    case 6: return street_without_number(text);
    case 7: return ddmmyy_to_iso_date(text, current_year);
    case 8: {
        bool whole = false;
        const int insurer = text.trimmed().toInt(&whole);
        // The insurer table is queried only for a whole number and when it exists; otherwise the
        // result is empty.
        return whole && db_->tableExists(QStringLiteral("Zdr_poj")) ? insurer_code(*db_, insurer) : QString();
    }
    case 9: return keep_digits(text);
    default: return text;
    }
}

QString AttributeEvaluator::raw_value(const AttributeDefinition& a, const QString& parameter, std::optional<int> month,
                                      int employee) {
    switch (a.funkce) {
    case 1: return card_text(card_field_value(parameter, employee));
    case 2: return month ? net_pay_sum(*month, parameter, employee) : QString();
    case 3:
        // The parameter carries two parts split by a semicolon: field 1 is the range list, field 2
        // the column to sum. Both sums need a month and give an empty text without one.
        return month ? gross_pay_sum(*month, nth_semicolon_field(parameter, 1).trimmed(),
                                     nth_semicolon_field(parameter, 2).trimmed(), employee)
                     : QString();
    default: return {};
    }
}

QString AttributeEvaluator::function_value(const AttributeDefinition& a, std::optional<int> month, int employee) {
    // The correction also runs on an empty raw value, so code 4 answers "N" when nothing was
    // found.
    return correct(a.korekce, raw_value(a, a.parametry, month, employee));
}

} // namespace morvel::payroll
