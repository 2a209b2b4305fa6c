#pragma once
#include <QString>
#include <QStringList>

namespace morvel {

// A condition built from a user's range text for a WHERE clause. Every value in it is an integer
// written by us; a text that holds anything else is refused with a Czech message in `error`.
struct SqlCondition {
    QString sql;   // empty for "*" (no condition) and when refused
    QString error; // empty when the text was accepted
    bool ok() const { return error.isEmpty(); }
};

// Longest condition the routines hand out; a longer list is refused, never cut.
inline constexpr int kMaxRangeConditionLength = 1000;

// "501:599, 604" on field F -> "(F>=501 AND F<=599) OR (F=604)"; "*" -> no condition.
// The field name comes from the caller's code and must be a plain (optionally qualified) name.
SqlCondition range_list_condition(const QString& list, const QString& field);

// Signed formula of module ("m") and column terms, such as "+m1:5-s3+7": the "+" terms go into
// `plus`, the terms with "-", "/" or "x" into `other`, both on the columns MODUL and SLOUPEC.
struct FormulaConditions {
    QString plus;
    QString other;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
FormulaConditions formula_to_conditions(const QString& formula);

// "m2-s3" -> "+m2", "-s3": each term trimmed and led by its operator.
QStringList split_signed_terms(const QString& formula);

// One signed term -> " OR (MODUL=v)" / " OR (MODUL>=a AND MODUL<=b)", SLOUPEC for a letter other than "m".
SqlCondition module_column_condition(const QString& term);

// "a-b": a <= number <= b; any other text gives false.
bool number_in_range_text(qint64 number, const QString& range);
// A free list of numbers and ranges "a-b" separated by anything else: "1,3,5-9".
bool number_in_list(qint64 number, const QString& list);

} // namespace morvel
