#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct AttributeDefinition;

// The corrections an attribute applies to what its function gave (codes 1, 2, 3, 4 and 7).
QString date_to_iso(const QString& text);               // "31.12.2025" -> "2025-12-31"; "" unreadable
QString strip_slashes(const QString& text);
QString number_to_ceiling_integer(const QString& text);  // "1234,01" -> "1235"; "" unreadable
QString true_to_yes_no(const QString& text);             // "A" for "true" in any case, else "N"
// DDMMYY with the suite's one rule for two-digit years (a year after `current_year` is of the
// 1900s); day and month copied as they stand; any other text gives "".
QString ddmmyy_to_iso_date(const QString& text, int current_year);

// The insured person's identifier OIČ: ten digits starting with 1, the tenth the first nine
// modulo 11 (a remainder of 10 asks for 0).
bool is_valid_oic(const QString& text);

// The pay-list columns and modules of a ranges text ("S1-5, M3") as one bracketed condition with
// its values; nothing when the text names no item.
struct RangeCondition {
    QString sql;
    QVariantList params;
};
std::optional<RangeCondition> range_condition(const QString& ranges);

// The values of attributes for the employees of one payroll folder. Card expressions come from
// the shared attribute table and run as statements, so they go through a connection that only
// reads, as exactly one statement naming no table but Os_karty.
class AttributeEvaluator {
public:
    explicit AttributeEvaluator(const QString& payroll_folder);
    ~AttributeEvaluator();

    // The first row's `hodnota` of "select <expression> hodnota from os_karty where cislo = ?";
    // invalid without a row or for null. Throws StoreError when the database refuses it.
    QVariant card_field_value(const QString& expression, int employee);
    // A card value as the platform turns a variant into text ("d.m.yyyy", "12,5", True).
    static QString card_text(const QVariant& value);
    // The sum over the month's pay list / gross wages of the employee's rows within the ranges;
    // "" without rows, "chyba" when the query cannot be formed or run.
    QString net_pay_sum(int month, const QString& ranges, int employee);
    QString gross_pay_sum(int month, const QString& ranges, const QString& column, int employee);

    // The correction `code` applied to a text; an unknown code leaves it.
    QString correct(int code, const QString& text);
    // What the function gives before the correction; without a month the sums give "".
    // `parameter` is the definition's parametry, or the function test's own.
    QString raw_value(const AttributeDefinition& a, const QString& parameter, std::optional<int> month, int employee);
    // raw_value with parametry, then the correction.
    QString function_value(const AttributeDefinition& a, std::optional<int> month, int employee);

    int current_year = 0;  // for the six-digit dates; this year unless set

private:
    QString sum_of(const QString& table, const QString& column, const QString& ranges, int employee);
    std::unique_ptr<store::Database> db_;
};

} // namespace morvel::payroll
