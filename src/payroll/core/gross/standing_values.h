#pragma once
#include "payroll/core/gross/gross_wage_table.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;

// A value of the employee's card that the net pay puts into a gross-wage column by itself each
// month: the standing salary ("Stálý plat") and the personal evaluations, whole for a full month
// (shortened by the hours worked when the month is computed).
struct StandingValue {
    int column = 0;
    int monthly = 0;
    QString name;  // "stálý plat", "osobní ohodnocení 1"
};

// The standing values of the employee's first card whose column the settings name; none for an
// employee without a card.
QList<StandingValue> standing_values(store::Database& payroll, const PayrollSettingsRecord& settings, int employee);

// The standing values of every card (its first of a number) as read-only lines of the month's
// gross-wage list: id 0, never stored, the text saying the net pay writes them. The employee and
// column filters act as in the list (blank: all; a text that is no number: none).
QList<GrossWageRow> standing_value_lines(store::Database& payroll, const PayrollSettingsRecord& settings, int month,
                                         const QString& employee, const QString& column);
inline const QString standing_value_line_text = QStringLiteral("z karty, zapíše výpočet čisté mzdy");

// The question asked before a typed amount is added to a column that a standing value fills;
// empty when no standing value fills `column`.
QString doubled_standing_value_question(const QList<StandingValue>& values, int column);

} // namespace morvel::payroll
