#include "payroll/core/netpay/chain_context.h"

#include <QDate>

namespace morvel::payroll {

QString RunSettings::columnName(int column) const {
    return column_names.value(column, QStringLiteral("neznámý sloupec"));
}

QString zero_padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

QString space_padded(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

const std::vector<GrossWageRow>& EmployeeStep::grossRows() const {
    static const std::vector<GrossWageRow> none;
    const auto it = inputs.gross.find(card.number);
    return it == inputs.gross.end() ? none : it.value();
}

const std::vector<FixedItem>& EmployeeStep::fixedItems() const {
    static const std::vector<FixedItem> none;
    const auto it = inputs.fixed.find(card.number);
    return it == inputs.fixed.end() ? none : it.value();
}

bool EmployeeStep::employedInMonth() const {
    const QDate start(run.year, run.month, 1);
    const QDate end(run.year, run.month, start.daysInMonth());
    const QDate from = card.employed_from.date(), to = card.employed_to.date();
    return !(from.isValid() && from > end) && !(to.isValid() && to < start);
}

bool EmployeeStep::employedAllMonth() const {
    const QDate start(run.year, run.month, 1);
    const QDate end(run.year, run.month, start.daysInMonth());
    const QDate from = card.employed_from.date(), to = card.employed_to.date();
    return !(from.isValid() && from > start) && !(to.isValid() && to < end);
}

int weekdays_between(int year, int month, int first_day, int last_day) {
    int count = 0;
    for (int day = first_day; day <= last_day; ++day)
        if (QDate(year, month, day).dayOfWeek() <= 5) ++count;
    return count;
}

void run_employee_chain(EmployeeStep& s) {
    s.blocked = s.inputs.blocked.value(s.card.number);
    write_income_steps(s);
    write_insurance_step(s);
    write_tax_step(s);
    write_payout_steps(s);
}

} // namespace morvel::payroll
