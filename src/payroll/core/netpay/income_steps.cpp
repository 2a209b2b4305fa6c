#include "payroll/core/compensation/compensation.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/netpay/chain_context.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QDate>
#include <algorithm>

namespace morvel::payroll {

namespace {

enum Gross { Social = 0, Health = 1, Tax = 2 };

bool admitted(const EmployeeStep& s, Gross kind, int column) {
    const auto& excluded = s.run.statutory->excluded_columns[kind];
    return std::find(excluded.begin(), excluded.end(), column) == excluded.end();
}

void add_gross(EmployeeStep& s, int column, double amount, bool with_tax = true) {
    if (admitted(s, Social, column)) s.v.social_gross.add(amount);
    if (admitted(s, Health, column)) s.v.health_gross.add(amount);
    if (with_tax && admitted(s, Tax, column)) s.v.tax_gross.add(amount);
}

// The sums of one column's gross-wage rows of a module.
struct ColumnSums {
    int column = 0;
    double days_worked = 0, days_not_worked = 0, hours_worked = 0, hours_not_worked = 0, hours_secondary = 0;
    AmountSum amount1{}, amount{};  // Kc1, Kc_cel
};

std::vector<ColumnSums> column_sums(const std::vector<GrossWageRow>& rows, int module) {
    std::vector<ColumnSums> out;
    for (const GrossWageRow& r : rows) {
        if (r.module != module) continue;
        if (out.empty() || out.back().column != r.column) out.push_back({r.column});
        ColumnSums& t = out.back();
        t.days_worked += r.days_worked.value_or(0);
        t.days_not_worked += r.days_not_worked.value_or(0);
        t.hours_worked += r.hours_worked.value_or(0);
        t.hours_not_worked += r.hours_not_worked.value_or(0);
        t.hours_secondary += r.hours_secondary.value_or(0);
        t.amount1.add(r.values[0].value_or(0));
        t.amount.add(r.amount_or_zero());
    }
    return out;
}

// Amounts of a column are rounded up to whole crowns.
double column_amount(double sum) { return crowns_half_even(sum + 0.499); }

void write_social_benefits(EmployeeStep& s) {
    s.v.other_benefits = s.v.social_benefits = {};
    s.v.days_worked = s.v.days_not_worked = s.v.hours_worked = s.v.hours_not_worked = s.v.hours_secondary = 0;
    for (const GrossWageRow& r : s.grossRows()) {
        if (r.module != 4) continue;
        s.writer.write(4, r.column, QStringLiteral("karanténa příspěvek"), r.amount_or_zero(), r.text);
        s.v.other_benefits.add(r.amount_or_zero());
        s.v.social_benefits.add(r.amount_or_zero());
        s.v.days_not_worked += r.days_not_worked.value_or(0);
        s.v.hours_not_worked += r.hours_not_worked.value_or(0);
    }
}

void write_entered_benefits(EmployeeStep& s) {
    s.v.taxable_compensation = {};
    for (const GrossWageRow& r : s.grossRows()) {
        if (r.module != 5) continue;
        s.writer.write(5, r.column, r.column_name, r.amount_or_zero(), QString::number(r.id));
        s.v.other_benefits.add(r.amount_or_zero());
        if (taxable_compensation_column(r.column, *s.run.statutory)) s.v.taxable_compensation.add(r.amount_or_zero());
        s.v.days_not_worked += r.days_not_worked.value_or(0);
        s.v.hours_not_worked += r.hours_not_worked.value_or(0);
    }
}

// The days of the employment inside the month: first and last day, empty when it misses the month.
struct EmployedDays {
    int first = 1;
    int last = 0;
};

EmployedDays employed_days(const EmployeeStep& s) {
    const QDate month_start(s.run.year, s.run.month, 1);
    const QDate month_end(s.run.year, s.run.month, month_start.daysInMonth());
    EmployedDays d{1, month_end.day()};
    const QDate from = s.card.employed_from.date();
    const QDate to = s.card.employed_to.date();
    if (from.isValid() && from > month_end) return {1, 0};
    if (to.isValid() && to < month_start) return {1, 0};
    if (from.isValid() && from >= month_start) d.first = from.day();
    if (to.isValid() && to <= month_end) d.last = to.day();
    return d;
}

struct Calendar {
    double month_hours = 0;     // FM
    double employed_hours = 0;  // FE
    int employed_days = 0;      // days of the employment with working time
};

Calendar calendar_of(const EmployeeStep& s, const EmployedDays& employed) {
    Calendar c;
    const auto it = s.inputs.calendar_days.find(s.card.calendar);
    if (it == s.inputs.calendar_days.end()) return c;
    const std::vector<int>& minutes = it.value();
    for (int day = 1; day <= static_cast<int>(minutes.size()); ++day) {
        c.month_hours += minutes[day - 1] / 60.0;
        if (day < employed.first || day > employed.last) continue;
        c.employed_hours += minutes[day - 1] / 60.0;
        if (minutes[day - 1] > 0) ++c.employed_days;
    }
    return c;
}

QString salary_note(const EmployeeStep& s, double days, double hours) {
    return QStringLiteral("ST PLAT: ") + zero_padded(s.card.centre, 2) + QLatin1Char(' ') + zero_padded(s.card.output, 3) +
           format_fixed_comma(10, 2, days) + format_fixed_comma(10, 2, hours) + QStringLiteral(" *") +
           QString::number(s.card.salary) + QLatin1Char('*');
}

QString evaluation_note(const EmployeeStep& s, int i) {
    return QStringLiteral("OS OH %1: ").arg(i + 1) + zero_padded(s.card.centre, 2) + QLatin1Char(' ') +
           zero_padded(s.card.output, 3) + QLatin1Char(' ') +
           space_padded(s.run.settings->evaluation_texts[i], 20) + QStringLiteral(" *") +
           QString::number(s.card.evaluations[i]) + QLatin1Char('*');
}

// The fixed salary and the personal evaluations, paid for the hours of the month the employee
// worked: by the working calendar when the card says so, else by the Monday-to-Friday days.
void write_salary(EmployeeStep& s) {
    const bool any_evaluation =
        std::any_of(s.card.evaluations.begin(), s.card.evaluations.end(), [](int e) { return e > 0; });
    if (s.card.salary <= 0 && !any_evaluation) return;
    const PayrollSettingsRecord& settings = *s.run.settings;
    const EmployedDays employed = employed_days(s);
    const double tpd = s.card.weekly_hours;
    const int weekdays = weekdays_between(s.run.year, s.run.month, employed.first, employed.last);
    const double month_hours = s.run.working_days * tpd / 5;
    const double hours_to_pay = weekdays * tpd / 5 - s.v.hours_not_worked;
    const Calendar calendar = calendar_of(s, employed);
    const double calendar_hours = calendar.employed_hours - s.v.hours_not_worked;
    const auto paid = [&](int monthly) -> double {
        if (s.card.shorten_by_calendar)
            return calendar.month_hours == 0 ? 0 : crowns_cut(monthly / calendar.month_hours * calendar_hours + 0.5);
        return month_hours == 0 ? 0 : crowns_cut(monthly / month_hours * hours_to_pay + 0.5);
    };
    if (s.card.salary > 0) {
        double days = tpd == 0 ? 0 : round_decimal(hours_to_pay * 5 / tpd, 2);
        double hours = hours_to_pay;
        if (s.card.shorten_by_calendar) {
            days = calendar.employed_days - s.v.days_not_worked;
            hours = calendar_hours;
        }
        s.v.days_worked += days;
        s.v.hours_worked += hours;
        const double salary = paid(s.card.salary);
        s.writer.write(1, settings.fixed_salary_column, QStringLiteral("stálý plat"), salary, salary_note(s, days, hours));
        s.v.gross_total.add(salary);
        add_gross(s, settings.fixed_salary_column, salary);
    }
    for (int i = 0; i < 5; ++i) {
        if (s.card.evaluations[i] <= 0) continue;
        const double amount = paid(s.card.evaluations[i]);
        const int column = settings.evaluation_columns[i];
        s.writer.write(1, column, QStringLiteral("osobní ohodnocení %1").arg(i + 1), amount, evaluation_note(s, i));
        s.v.gross_total.add(amount);
        add_gross(s, column, amount);
    }
}

void write_gross_wages(EmployeeStep& s) {
    const PayrollSettingsRecord& settings = *s.run.settings;
    s.v.gross_total = s.v.social_gross = s.v.health_gross = s.v.tax_gross = {};
    for (const ColumnSums& c : column_sums(s.grossRows(), 1)) {
        s.v.days_worked += c.days_worked;
        s.v.days_not_worked += c.days_not_worked;
        s.v.hours_worked += c.hours_worked;
        s.v.hours_not_worked += c.hours_not_worked;
        s.v.hours_secondary += c.hours_secondary;
        const double amount = column_amount(c.amount.value());
        s.v.gross_total.add(amount);
        add_gross(s, c.column, amount);
        s.writer.write(1, c.column, s.run.columnName(c.column), amount);
        if (c.column == settings.holiday_days_column)
            s.writer.write(71, 0, QStringLiteral("čerpaná dovolená"), c.days_not_worked);
        if (c.column == settings.holiday_hours_column)
            s.writer.write(72, 0, QStringLiteral("hodiny vyčerpané dovolené"), c.hours_not_worked);
        if (c.column == settings.unpaid_leave_column)
            s.writer.write(73, 0, QStringLiteral("neplacené volno"), c.amount1.value());
    }
    write_salary(s);
    s.writer.write(2, settings.module_first_column(2), QStringLiteral("hrubá celkem"), s.v.gross_total.value());
    s.writer.write(51, 0, QStringLiteral("dny odpracované"), s.v.days_worked);
    s.writer.write(52, 0, QStringLiteral("dny neodpracované"), s.v.days_not_worked);
    s.writer.write(53, 0, QStringLiteral("hodiny odpracované"), s.v.hours_worked);
    s.writer.write(54, 0, QStringLiteral("hodiny neodpracované"), s.v.hours_not_worked);
    s.writer.write(55, 0, QStringLiteral("hodiny vedlejší poměr"), s.v.hours_secondary);
}

// Benefits in kind reach the tax through the income for tax, not through the tax gross.
void write_in_kind(EmployeeStep& s) {
    s.v.in_kind = {};
    for (const ColumnSums& c : column_sums(s.grossRows(), 3)) {
        s.v.in_kind.add(c.amount.value());
        s.writer.write(3, c.column, s.run.columnName(c.column), c.amount.value());
        add_gross(s, c.column, column_amount(c.amount.value()), false);
    }
}

} // namespace

QString pension_fund_note(const EmployeeStep& s, const QString& prefix) {
    return prefix + zero_padded(s.card.pension_fund, 2) + QStringLiteral(" - ") +
           shortest_decimal_text(s.card.pension_contract);
}

// The employer's contribution: crowns from 1 on, below 1 a share of the gross total.
double employer_pension_contribution(const EmployeeStep& s) {
    const double rate = s.card.pension_rate;
    return rate >= 1 - 0.001 ? rate : round_decimal(rate * s.v.gross_total.value(), 2);
}

// The fixed items of a module's column block, summed per column in column order.
std::vector<FixedItem> fixed_sums(const EmployeeStep& s, int module) {
    std::vector<FixedItem> out;
    for (const FixedItem& f : s.fixedItems()) {
        if (!s.run.settings->in_module_range(module, f.column)) continue;
        if (out.empty() || out.back().column != f.column) out.push_back({f.column, 0});
        out.back().amount = sum_amounts({out.back().amount, f.amount});
    }
    return out;
}

void report_pension_crowns(EmployeeStep& s, const std::vector<FixedItem>& sums, int pension_column) {
    if (sums.empty() || sums.back().column != pension_column || std::abs(sums.back().amount) <= 0.001) return;
    s.state.errors << QStringLiteral("Pracovník %1 : fixní, sl. %2 nesmí mít").arg(s.card.number).arg(pension_column)
                   << QStringLiteral("   zadné koruny (jde o PF organizace).");
}

namespace {

void write_other_benefits(EmployeeStep& s) {
    const PayrollSettingsRecord& settings = *s.run.settings;
    const std::vector<FixedItem> sums = fixed_sums(s, 5);
    for (const FixedItem& f : sums) {
        s.v.other_benefits.add(f.amount);
        s.writer.write(5, f.column, s.run.columnName(f.column), f.amount);
    }
    report_pension_crowns(s, sums, settings.pension_benefit_column);
    if (s.card.pension_fund != 0)
        s.writer.write(5, settings.pension_benefit_column, s.run.columnName(settings.pension_benefit_column),
                       employer_pension_contribution(s), pension_fund_note(s, QStringLiteral("PF org: ")));
    s.writer.write(6, settings.module_first_column(6), QStringLiteral("příjem celkem"),
                   sum_amounts({s.v.gross_total.value(), s.v.other_benefits.value()}));
}

} // namespace

void write_income_steps(EmployeeStep& s) {
    write_social_benefits(s);
    write_entered_benefits(s);
    write_gross_wages(s);
    write_in_kind(s);
    write_other_benefits(s);
}

} // namespace morvel::payroll
