/*
 * Turns the typed texts of a gross-wage entry into messages, an amount and a row, steered by the
 * parameters of the column. common_entry_faults belongs first, because the later steps report
 * nothing: a text they cannot read counts as no value. common_entry_amount then computes the
 * amount, which common_row takes as an argument and does not compute again. The quarantine
 * allowance goes a shorter way, with its own check and its own row builder.
 */
#include "payroll/core/gross/common_entry.h"

#include "payroll/core/gross/column_formulas.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

bool blank(const QString& t) {
    return t.trimmed().isEmpty();
}

// Whole numbers only: "12,5", blank text and a number too large for int give nothing. For a limit
// of a column that means no limit.
std::optional<int> typed_integer(const QString& t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// A typed number rounded to whole units lies within the bounds.
bool whole_within(const QString& t, double low, double high) {
    // Rounding comes before the comparison, halves to even: with a bound of 31, "31,4" counts as
    // 31 and passes, "31,5" counts as 32 and fails. Only the check rounds; common_row stores the
    // number as typed.
    const auto v = typed_number(t);
    if (!v) return false;
    const double whole = std::nearbyint(*v);
    return whole >= low && whole <= high;
}

// Nominative forms, for the message that has the value as its subject.
const char* const value_feminine[4] = {"první", "druhá", "třetí", "čtvrtá"};

// An empty limit is no limit.
QString interval_fault(int value, std::optional<int> low, std::optional<int> high) {
    // The index runs from 0 but the message counts from 1: index 0 with limits 1 and 10 gives
    // "Interval u 1: 1 až 10."
    const QString start = QStringLiteral("Interval u %1: ").arg(value + 1);
    if (low && high) return start + QStringLiteral("%1 až %2.").arg(*low).arg(*high);
    if (low) return start + QStringLiteral("nejméně %1.").arg(*low);
    if (high) return start + QStringLiteral("nejvýše %1.").arg(*high);
    return QStringLiteral("Chybně zadaná %1 hodnota.").arg(QString::fromUtf8(value_feminine[value]));
}

// Accusative forms, for the message in which the value is the object of the verb.
const char* const value_ordinals[4] = {"první", "druhou", "třetí", "čtvrtou"};

void add_value_faults(QStringList& faults, const CommonEntry& e, const ColumnParameters& c) {
    for (int i = 0; i < 4; ++i) {
        if (!shows_value(c, i)) continue;
        const QString& typed = e.values[i];
        if (blank(typed)) {
            faults << QStringLiteral("Nezadali jste %1 hodnotu.").arg(QString::fromUtf8(value_ordinals[i]));
            continue;
        }
        // Both limits are inclusive and may be missing independently. A text that is no number
        // gets the same message as a value out of range, and testing !v first keeps *v from being
        // read without a value.
        const auto v = typed_number(typed);
        const auto low = typed_integer(c.values[i].min);
        const auto high = typed_integer(c.values[i].max);
        if (!v || (low && *v < *low) || (high && *v > *high))
            faults << interval_fault(i, low, high);
    }
}

void add_output_faults(QStringList& faults, const CommonEntry& e, const PayrollLookups& lookups) {
    if (blank(e.output)) {
        faults << QStringLiteral("Nezadali jste výkon.");
        return;
    }
    // The centre can be checked only with a valid index, so an unknown output gives one message
    // and its centre is not examined.
    const int index = lookups.outputIndex(e.output);
    if (index < 0)
        faults << QStringLiteral("Výkon není povolen.");
    else if (!lookups.centreAllowed(index, e.centre))
        faults << QStringLiteral("Výkon nemá povolené středisko.");
}

std::optional<double> shown_number(bool shown, const QString& typed) {
    // Text left in a hidden field is ignored, so it enters neither the amount nor the row.
    if (!shown) return std::nullopt;
    return typed_number(typed);
}

} // namespace

bool shows_days(const ColumnParameters& c) {
    return c.days != 0;
}
bool shows_hours(const ColumnParameters& c) {
    return c.hours != 0;
}
// The index is not checked here, so callers must stay within 0 to 3.
bool shows_value(const ColumnParameters& c, int value) {
    return !blank(c.values[value].title);
}

MeaningChange meaning_change(const ColumnParameters& before, const ColumnParameters& after) {
    MeaningChange change;
    change.days = !shows_days(after) || before.days != after.days;
    change.hours = !shows_hours(after) || before.hours != after.hours;
    for (int v = 0; v < 4; ++v) {
        const ColumnValue &was = before.values[v], &is = after.values[v];
        // Captions are compared without regard to case and outer spaces, prefill codes with regard
        // to case. "Sazba" changing to "SAZBA " with the same prefill therefore keeps the typed
        // number.
        change.values[v] = !shows_value(after, v) ||
                           was.title.trimmed().compare(is.title.trimmed(), Qt::CaseInsensitive) != 0 ||
                           was.prefill.trimmed() != is.prefill.trimmed();
    }
    return change;
}

QStringList common_entry_faults(const CommonEntry& e, const ColumnParameters& c, int year,
                                const PayrollLookups& lookups) {
    // The checks do not stop at the first fault; each adds to the list, whose order follows the
    // order of the blocks below.
    QStringList faults;
    if (shows_days(c)) {
        if (blank(e.days))
            faults << QStringLiteral("Nezadali jste dny.");
        else if (!whole_within(e.days, -31, 31))
            faults << QStringLiteral("Chybně zadané dny.");
    }
    if (shows_hours(c)) {
        if (blank(e.hours))
            faults << QStringLiteral("Nezadali jste hodiny.");
        else if (!whole_within(e.hours, -500, 500))
            faults << QStringLiteral("Chybně zadané hodiny.");
    }
    if (c.date) {
        if (blank(e.date))
            faults << QStringLiteral("Nezadali jste datum.");
        else if (!is_valid_ddmm(e.date.trimmed(), year))
            faults << QStringLiteral("Chybně zadané datum.");
    }
    if (c.centre && blank(e.centre)) faults << QStringLiteral("Není zadané středisko.");
    if (c.output) add_output_faults(faults, e, lookups);
    if (c.machine) {
        // Blank is tested before the failed conversion to get its own message. The number 0 is
        // accepted without a look-up and common_row then leaves the machine unset.
        const auto machine = typed_integer(e.machine);
        if (blank(e.machine))
            faults << QStringLiteral("Nezadali jste číslo stroje.");
        else if (!machine || (*machine != 0 && !lookups.machineExists(*machine)))
            faults << QStringLiteral("Chybně zadané číslo stroje.");
    }
    add_value_faults(faults, e, c);
    return faults;
}

double common_entry_amount(const CommonEntry& e, const ColumnParameters& c) {
    // Formula 5 with "10" and "122" typed gives 1220. A shown value that cannot be read counts 0
    // here just as a hidden one does.
    std::array<double, 4> v{};
    for (int i = 0; i < 4; ++i)
        v[i] = shown_number(shows_value(c, i), e.values[i]).value_or(0.0);
    return column_amount(c.computation, v);
}

QString total_line(double amount) {
    return QStringLiteral("Celkem  ") + format_grouped(amount) + QStringLiteral(" Kč");
}

GrossWageRow common_row(const CommonEntry& e, const ColumnParameters& c, int month, int employee,
                        double amount) {
    GrossWageRow r;
    r.month = month;
    r.employee = employee;
    r.module = c.module;
    r.column = c.column;
    r.column_name = c.name;
    const auto days = shown_number(shows_days(c), e.days);
    // The kind of the column picks the target, so at most one field for days and one for hours is
    // filled and the others stay unset.
    if (c.days == 1) r.days_worked = days;
    if (c.days == 2) r.days_not_worked = days;
    const auto hours = shown_number(shows_hours(c), e.hours);
    if (c.hours == 1) r.hours_worked = hours;
    if (c.hours == 2) r.hours_not_worked = hours;
    if (c.hours == 3) r.hours_secondary = hours;
    const QString date = e.date.trimmed();
    // Only four characters make a date: "0503" is stored as "05.03.". Any other length leaves the
    // date unset.
    if (c.date && date.size() == 4)
        r.date = date.left(2) + QLatin1Char('.') + date.mid(2, 2) + QLatin1Char('.');
    if (c.centre) r.cost_centre = typed_integer(e.centre);
    if (c.output) r.output = typed_integer(e.output);
    if (c.machine) {
        const auto machine = typed_integer(e.machine);
        if (machine && *machine != 0) r.machine = machine;
    }
    // Blank values stay unset in the row, although the amount counted them as 0.
    for (int i = 0; i < 4; ++i)
        r.values[i] = shown_number(shows_value(c, i), e.values[i]);
    r.amount = amount;
    r.text = e.text;
    return r;
}

QString completed_day(const QString& typed, int month) {
    const QString t = typed.trimmed();
    // Blank text and anything longer than two characters come back exactly as typed, outer spaces
    // included, so a complete date is not extended again. "12" in November becomes "1211".
    if (t.isEmpty() || t.size() > 2) return typed;
    return t.rightJustified(2, QLatin1Char('0')) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

QString hours_for_days(const QString& days, double weekly_hours) {
    const auto d = typed_number(days);
    if (!d) return {};
    // A fifth of the weekly hours stands for one day: "2,5" days at 37.5 hours a week propose
    // "18,75".
    return proposal_text(*d * weekly_hours / 5);
}

QString quarantine_allowance_fault(const QString& typed) {
    const auto v = typed_integer(typed);
    // An empty result means the allowance is accepted. Blank text, "0" and "1,5" all get the
    // message, because typed_integer takes whole numbers only.
    return v && *v != 0 ? QString() : QStringLiteral("Zadejte hodnotu příspěvku");
}

GrossWageRow quarantine_row(int month, int employee, const ColumnParameters& c, int allowance) {
    GrossWageRow r;
    r.month = month;
    r.employee = employee;
    r.module = c.module;
    r.column = c.column;
    // The name is fixed here and does not come from the column, unlike in common_row.
    r.column_name = QStringLiteral("Karanténa příspěvek");
    // Days and hours are set to an explicit 0, which differs from the unset fields that common_row
    // leaves.
    r.days_not_worked = 0;
    r.hours_not_worked = 0;
    r.amount = allowance;
    return r;
}

} // namespace morvel::payroll
