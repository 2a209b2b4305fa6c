/*
 * Evaluates payroll functions written as text, a name starting with @ and arguments in
 * parentheses. The public evaluate picks a branch by the name, splits the arguments and asks
 * Tables for data, which loads firm, cards, month rows and compensations on first use and keeps
 * them for later calls. Wage sums walk the month rows, cut down by an employee selection and a
 * signed row selection, and gross wages take their value from a FieldExpression. Errors leave
 * evaluate as an ActionError that quotes the function, while an unknown name gives an empty text.
 */
#include "payroll/core/survey/payroll_functions.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/survey/field_expression.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/address_lines.h"
#include "shared/core/amounts.h"
#include "shared/core/birth_numbers.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/range_lists.h"
#include "shared/core/text_format.h"

#include <QDate>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace morvel::payroll {

namespace {

[[noreturn]] void refuse(const QString& reason) { throw ActionError(reason); }

// "*" every employee, one number, or "a:b" inclusive; whole numbers only.
struct EmployeeSelection {
    bool all = false;
    int from = 0;
    int to = 0;
    // "5:5" counts as one employee too; "*" does not, although both its bounds are 0.
    bool single() const { return !all && from == to; }
};

// The digit check refuses what toInt alone would accept, such as a sign or surrounding blanks;
// toInt in turn refuses a number too large for an int.
int whole_number(const QString& text, const QString& what) {
    bool ok = false;
    const int value = text.toInt(&ok);
    bool digits = !text.isEmpty();
    for (QChar c : text) digits = digits && c.isDigit();
    if (!ok || !digits) refuse(QStringLiteral("%1 „%2“ není celé číslo.").arg(what, text));
    return value;
}

// "10:20" gives the bounds 10 and 20. Reversed bounds are not refused; they simply match nobody.
EmployeeSelection employee_selection(const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("*")) return {true, 0, 0};
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        const int n = whole_number(t, QStringLiteral("Číslo pracovníka"));
        return {false, n, n};
    }
    return {false, whole_number(t.left(colon), QStringLiteral("Číslo pracovníka")),
            whole_number(t.mid(colon + 1), QStringLiteral("Číslo pracovníka"))};
}

// One signed term of a row selection: modules or columns from..to.
struct RowTerm {
    bool added = true;
    bool module = false;
    int from = 0;
    int to = 0;
    bool matches(int row_module, int row_column) const {
        // The same bounds are held against the module or the column, depending on the term's
        // letter.
        const int v = module ? row_module : row_column;
        return v >= from && v <= to;
    }
};

// Added and subtracted terms are kept apart because a row is tested against each list on its own,
// and may meet both.
struct RowSelection {
    std::vector<RowTerm> added;
    std::vector<RowTerm> subtracted;
};

// One answer per list, so a row met by several of its terms still counts once: with "+1:10+5",
// column 5 is added a single time.
bool any_matches(const std::vector<RowTerm>& terms, int module, int column) {
    for (const RowTerm& t : terms)
        if (t.matches(module, column)) return true;
    return false;
}

// "+m1:5-s12" adds the rows of modules 1 to 5 and subtracts those of column 12. A lower-case m
// means a module; any other letter, or none, means a column.
RowSelection row_selection(const QString& text) {
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    RowSelection selection;
    const auto bad = [&](const QString& term) {
        refuse(QStringLiteral("Výběr řádků „%1“: člen „%2“ nemá tvar znaménko, písmeno a číslo nebo rozsah a:b.")
                   .arg(text, term));
    };
    for (const QString& term : split_signed_terms(compact)) {
        // A term needs something after its sign, otherwise the look at its first character below
        // would read past the end.
        if (term.size() < 2) bad(term);
        RowTerm t;
        t.added = term.at(0) == QLatin1Char('+');
        QString rest = term.mid(1);
        if (!rest.at(0).isDigit()) {
            if (!rest.at(0).isLetter()) bad(term);
            t.module = rest.at(0) == QLatin1Char('m');
            // After a lone letter such as "+m" nothing is left here, and the empty number is
            // refused below.
            rest = rest.mid(1);
        }
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        const auto number = [&](const QString& digits) {
            bool ok = !digits.isEmpty();
            for (QChar c : digits) ok = ok && c.isDigit();
            // Six digits always fit an int, so the conversion needs no check of its own.
            if (!ok || digits.size() > 6) bad(term);
            return digits.toInt();
        };
        t.from = number(colon < 0 ? rest : rest.left(colon));
        t.to = colon < 0 ? t.from : number(rest.mid(colon + 1));
        (t.added ? selection.added : selection.subtracted).push_back(t);
    }
    // At least one added term is required; a selection of subtracted terms alone is an error and
    // not a negative sum.
    if (selection.added.empty())
        refuse(QStringLiteral("Výběr řádků „%1“ nemá žádný člen se znaménkem +.").arg(text));
    return selection;
}

int decimals_of(const QString& text) { return to_int_or_throw(text); }

// The months of a range that can have a table: 1-12 only.
std::pair<int, int> table_months(const QString& text) {
    // The clipping also keeps the month a valid index into the 13-slot arrays of Tables.
    const MonthRange range = parse_month_range(text.trimmed());
    return {std::max(range.first, 1), std::min(range.last, 12)};
}

// Gross-wage or pay-list rows of one month, by employee number.
struct MonthRow {
    int module = 0;
    int column = 0;
    std::vector<double> values;  // gross wages: by the whitelisted columns; pay list: Hodnota
};
using MonthRows = std::map<int, std::vector<MonthRow>>;

// The columns a gross-wage field may name: the numeric ones of the table.
const QStringList& gross_wage_columns() {
    // Built once from the table definition. Its order is a contract: FieldExpression stores
    // positions in this list, and gross_month stores each row's values in the same order.
    static const QStringList columns = [] {
        QStringList out;
        for (const store::FieldDef& f : payroll_table(QStringLiteral("HrubeMM")).layout().fields)
            if (f.type == store::FieldType::Number || f.type == store::FieldType::Money ||
                f.type == store::FieldType::SmallInt || f.type == store::FieldType::Integer)
                out << f.name;
        return out;
    }();
    return columns;
}

// A null gives an empty text and a logical value 1 or 0. Decimal numbers go through
// payroll_function_text, so a card's number looks like a computed one.
QString card_value_text(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return DateValue::fromDate(v.toDate()).toText();
    case QMetaType::QDateTime: return DateValue::fromDateTime(v.toDateTime()).toText();
    case QMetaType::Double: return payroll_function_text(v);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

} // namespace

// Each optional tells "not read yet" from "read and empty". Nothing is ever dropped, so a change
// made to the tables after the first read is not seen by this object.
struct PayrollFunctions::Tables {
    QString payroll_folder;
    QString ledger_folder;
    int year = 0;
    // Stands in for a missing end of employment in @ispv_dobazam; set_today replaces it.
    DateValue today = DateValue::today();
    std::unique_ptr<store::Database> db;
    std::optional<ledger::FirmSetup> firm;
    std::optional<std::vector<store::Record>> cards;  // in the table's order
    // Thirteen slots let the month number be the index; slot 0 stays empty, as months start at 1.
    std::array<std::optional<MonthRows>, 13> gross;
    std::array<std::optional<MonthRows>, 13> pay;
    struct Compensation {
        int employee;
        int month;
        // The texts of Fond_A, Fond_B and Fond_C in that order, which the letters a, b and c
        // select.
        QString funds[3];
    };
    std::optional<std::vector<Compensation>> compensations;

    // Opened on first need, so functions that print only the firm's data do not touch the payroll
    // folder.
    store::Database& payroll() {
        if (!db) db = std::make_unique<store::Database>(payroll_folder);
        return *db;
    }

    // The ledger database is open only while the setup is read; the setup itself is kept.
    const ledger::FirmSetup& firm_setup() {
        if (!firm) {
            store::Database ledger(ledger_folder);
            firm = ledger::read_firm_setup(ledger);
        }
        return *firm;
    }

    // The order by Pocitadlo matters, because "*" takes the first card of this list.
    const std::vector<store::Record>& all_cards() {
        if (!cards) {
            store::Query q = payroll().query(QStringLiteral("SELECT * FROM Os_karty ORDER BY Pocitadlo"));
            cards.emplace();
            while (q.next()) cards->push_back(q.record());
        }
        return *cards;
    }

    // The card of that number, the first card for "*"; an empty record when there is none.
    store::Record card(const QString& employee) {
        // "5:5" is accepted as one employee; a real range is refused, since one card has to be
        // returned.
        const EmployeeSelection who = employee_selection(employee);
        if (!who.all && !who.single())
            refuse(QStringLiteral("Funkce čte jednoho pracovníka, ne rozsah „%1“.").arg(employee));
        for (const store::Record& r : all_cards())
            if (who.all || r.integer(QStringLiteral("Cislo")) == who.from) return r;
        return {};
    }

    const MonthRows& gross_month(int month) {
        auto& slot = gross[static_cast<size_t>(month)];
        if (!slot) {
            // Filled before the table is looked for, so a month without a table is remembered as
            // empty and not looked up again.
            slot.emplace();
            const QString table = month_table_name(QStringLiteral("Hrube"), month);
            if (payroll().tableExists(table)) {
                store::Query q = payroll().query(QStringLiteral("SELECT * FROM %1").arg(table));
                const QStringList& columns = gross_wage_columns();
                // Positions of the allowed columns in this month's table. One that the table lacks
                // gets -1 and is read as 0 below, which keeps the values in step with
                // gross_wage_columns.
                std::vector<int> at;
                for (const QString& c : columns) at.push_back(q.fields().indexOf(c));
                const int employee = q.fields().indexOf(QStringLiteral("Cislo_pracovnika"));
                const int module = q.fields().indexOf(QStringLiteral("Modul"));
                const int column = q.fields().indexOf(QStringLiteral("Sloupec"));
                while (q.next()) {
                    MonthRow row{q.value(module).toInt(), q.value(column).toInt(), {}};
                    row.values.reserve(at.size());
                    for (int i : at) row.values.push_back(i < 0 ? 0.0 : q.value(i).toDouble());
                    (*slot)[q.value(employee).toInt()].push_back(std::move(row));
                }
            }
        }
        return *slot;
    }

    // Works like gross_month, but a row carries just one value, Hodnota, at index 0.
    const MonthRows& pay_month(int month) {
        auto& slot = pay[static_cast<size_t>(month)];
        if (!slot) {
            slot.emplace();
            const QString table = month_table_name(QStringLiteral("Listin"), month);
            if (payroll().tableExists(table)) {
                store::Query q = payroll().query(
                    QStringLiteral("SELECT Cislo_pracovnika, Modul, Sloupec, Hodnota FROM %1").arg(table));
                while (q.next())
                    (*slot)[q.value(0).toInt()].push_back({q.value(1).toInt(), q.value(2).toInt(), {q.value(3).toDouble()}});
            }
        }
        return *slot;
    }

    // All months are in one table here, so the caller picks month and employee itself.
    const std::vector<Compensation>& all_compensations() {
        if (!compensations) {
            compensations.emplace();
            store::Query q = payroll().query(
                QStringLiteral("SELECT Cislo_pracovnika, Mesic, Fond_A, Fond_B, Fond_C FROM Nahrady ORDER BY Pocitadlo"));
            while (q.next())
                compensations->push_back({q.value(0).toInt(), q.value(1).toInt(),
                                          {q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}});
        }
        return *compensations;
    }

    // Sum over the month rows that meet the employees and the added terms, less those that meet
    // the subtracted terms; `value` gives a row's contribution (false: blank).
    template <typename Value>
    double month_sum(bool gross_wages, const QString& months, const EmployeeSelection& who,
                     const RowSelection& rows, const Value& value) {
        const auto [first, last] = table_months(months);
        AmountSum total;
        for (int m = first; m <= last; ++m) {
            const MonthRows& month = gross_wages ? gross_month(m) : pay_month(m);
            // The map is sorted by employee number, so a range starts at its lower bound and ends
            // at the first number past the upper one, without visiting the others.
            const auto begin = who.all ? month.begin() : month.lower_bound(who.from);
            for (auto it = begin; it != month.end() && (who.all || it->first <= who.to); ++it)
                for (const MonthRow& row : it->second) {
                    double v = 0;
                    // A blank value, such as a division by zero in the field, leaves the row out
                    // of both the added and the subtracted part.
                    if (!value(row, v)) continue;
                    if (any_matches(rows.added, row.module, row.column)) total.add(v);
                    // A row that meets both lists goes in and out again and adds 0, which is how
                    // "+m1:5-s12" removes column 12 from modules 1 to 5.
                    if (any_matches(rows.subtracted, row.module, row.column)) total.add(-v);
                }
        }
        return total.value();
    }

    // Expects months, employees, rows and field as the first four arguments. It does not check
    // their number, so callers do that with need first.
    double gross_sum(const QStringList& a) {
        const FieldExpression field = FieldExpression::parse(a[3], gross_wage_columns());
        // The column index given by the expression is used directly on the row's values, as both
        // follow gross_wage_columns.
        return month_sum(true, a[0], employee_selection(a[1]), row_selection(a[2]), [&](const MonthRow& row, double& v) {
            return field.evaluate([&](int column) { return row.values[static_cast<size_t>(column)]; }, v);
        });
    }
};

// Nothing is opened or read here; a wrong folder shows up only when a function needs it.
PayrollFunctions::PayrollFunctions(const QString& payroll_folder, const QString& ledger_folder, int year)
    : t_(std::make_unique<Tables>()) {
    t_->payroll_folder = payroll_folder;
    t_->ledger_folder = ledger_folder;
    t_->year = year;
}

// Destructor and move are defined here because the unique_ptr needs the full Tables type, which is
// known only in this file.
PayrollFunctions::~PayrollFunctions() = default;
PayrollFunctions::PayrollFunctions(PayrollFunctions&&) noexcept = default;

void PayrollFunctions::set_today(DateValue today) { t_->today = today; }

namespace {

// Takes the text after the first parenthesis and drops the last character as the closing one, so
// the caller must trim the text first. Parentheses inside a field survive:
// "@hr(1,*,+m1,(A+B)*2,0)" has "(A+B)*2" as its fourth argument. A text without a parenthesis has
// no arguments.
QStringList arguments_of(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0) return {};
    return split_trimmed(text.mid(open + 1, text.size() - open - 2), QLatin1Char(','));
}

// Only too few arguments are refused; extra ones are ignored.
void need(const QStringList& a, int count) {
    if (a.size() < count)
        refuse(QStringLiteral("Funkce potřebuje %1 parametrů, zadáno je %2.").arg(count).arg(a.size()));
}

// A missing column gives a null date. This and the two functions below also make the empty record
// of an unknown employee usable: it yields a null date, 0 and an empty text.
DateValue date_of(const store::Record& card, const QString& name) {
    return card.contains(name) ? card.date(name) : DateValue();
}

double number_of(const store::Record& card, const QString& name) {
    return card.contains(name) ? card.number(name) : 0.0;
}

QString text_of(const store::Record& card, const QString& name) {
    return card.contains(name) ? card.text(name) : QString();
}

} // namespace

QVariant PayrollFunctions::evaluate(const QString& function_text) {
    const QString text = function_text.trimmed();
    // Tests the beginning of the text, without regard to case, and the first branch that fits
    // wins. A new function whose name begins with an existing name must therefore be tested before
    // it.
    const auto is = [&](const char* name) { return text.startsWith(QLatin1String(name), Qt::CaseInsensitive); };
    try {
        Tables& t = *t_;
        const QStringList a = arguments_of(text);
        if (is("@adr1")) return t.firm_setup().adr1;
        if (is("@adr2")) return t.firm_setup().adr2;
        if (is("@adr3")) return t.firm_setup().adr3;
        if (is("@ico")) return t.firm_setup().ico;
        if (is("@dic")) return t.firm_setup().dic;
        if (is("@psc")) return postcode_from_line(t.firm_setup().adr3);
        if (is("@obec")) return town_from_line(t.firm_setup().adr3);
        // Arguments: months, employees, rows, field, decimals. The rounding is done once, on the
        // finished sum.
        if (is("@hr")) {
            need(a, 5);
            return round_to(decimals_of(a[4]), false, t.gross_sum(a));
        }
        // Like @hr without the field argument, since a pay-list row has only the one value.
        if (is("@ci")) {
            need(a, 4);
            const double sum = t.month_sum(false, a[0], employee_selection(a[1]), row_selection(a[2]),
                                           [](const MonthRow& row, double& v) {
                                               v = row.values[0];
                                               return true;
                                           });
            return round_to(decimals_of(a[3]), false, sum);
        }
        if (is("@os")) {
            need(a, 2);
            QStringList columns;
            for (const store::FieldDef& f : payroll_table(QStringLiteral("Os_karty")).layout().fields) columns << f.name;
            // The name is matched without regard to case, and the table's own spelling is then
            // used to read the card.
            const auto name = std::find_if(columns.begin(), columns.end(),
                                           [&](const QString& c) { return c.compare(a[1], Qt::CaseInsensitive) == 0; });
            // An unknown column is an error, while an unknown employee gives an empty text below.
            if (name == columns.end()) refuse(QStringLiteral("Karta pracovníka nemá sloupec „%1“.").arg(a[1]));
            const store::Record card = t.card(a[0]);
            return card.contains(*name) ? card_value_text(card.value(*name)) : QString();
        }
        if (is("@ispv_roknar")) {
            try {
                need(a, 1);
                const DateValue born = date_of(t.card(a[0]), QStringLiteral("narozen"));
                return born.isNull() ? QString() : QString::number(born.date().year());
            } catch (const ActionError&) {
                // Unlike the other functions, this one turns its own refusals, such as a range
                // instead of one employee, into an empty text.
                return QString();
            }
        }
        if (is("@ispv_pohlavi")) {
            need(a, 1);
            const int sex = sex_of_birth_number(text_of(t.card(a[0]), QStringLiteral("rc")));
            // Results other than 1 and 2, including that of an employee without a card if it is
            // neither, print nothing.
            return sex == 1 ? QStringLiteral("M") : sex == 2 ? QStringLiteral("Z") : QString();
        }
        if (is("@ispv_invald")) {
            need(a, 1);
            // Rounded first, so that the comparison is made on whole numbers. An employee without
            // a card has 0 here and ends up as "Z".
            const int credit = qRound(number_of(t.card(a[0]), QStringLiteral("Odp_invalidita")));
            if (credit == 210) return QStringLiteral("C");
            if (credit == 420 || credit == 1765) return QStringLiteral("P");
            return QStringLiteral("Z");
        }
        if (is("@ispv_dobazam")) {
            need(a, 2);
            const store::Record card = t.card(a[1]);
            const DateValue from = date_of(card, QStringLiteral("pomer_od"));
            DateValue to = date_of(card, QStringLiteral("pomer_do"));
            // An employment without an end is measured up to today; without a start the result is
            // 0.
            if (to.isNull()) to = t.today;
            return format_grouped(from.isNull() ? 0.0 : years_between_fractional(from, to));
        }
        if (is("@ispv_eviddny")) {
            need(a, 2);
            const DateRange period = month_range_dates(a[0], t.year);
            const store::Record card = t.card(a[1]);
            const DateValue start = date_of(card, QStringLiteral("pomer_od"));
            const DateValue end = date_of(card, QStringLiteral("pomer_do"));
            // Counting begins at the start of the year or of the employment, whichever is later,
            // and not at the first month of the range. For a start on 1 March and a range ending
            // with June, the result is 31 + 30 + 31 + 30 = 122 days.
            const DateValue new_year = DateValue::fromYmd(t.year, 1, 1);
            const DateValue begin = start > new_year ? start : new_year;
            const DateValue until = !end.isNull() && end < period.last ? end : period.last;
            return QString::number(days_inclusive(begin, until));
        }
        // Both functions count weekdays the same way. The weekly figure comes from the third
        // argument in @ispv_fondsta and from the card's `tpd` in @ispv_fondsje.
        if (is("@ispv_fondsta") || is("@ispv_fondsje")) {
            const bool fixed = is("@ispv_fondsta");
            need(a, fixed ? 3 : 2);
            const DateRange period = month_range_dates(a[0], t.year);
            const store::Record card = t.card(a[1]);
            const DateValue start = date_of(card, QStringLiteral("pomer_od"));
            DateValue end = date_of(card, QStringLiteral("pomer_do"));
            // An open end is closed at the end of the range, so the comparisons below need no case
            // for a missing date.
            if (end.isNull()) end = period.last;
            // No overlap of employment and range gives "0" at once; otherwise the weekdays would
            // be counted between reversed dates.
            if (period.first > end || (!start.isNull() && period.last < start)) return QStringLiteral("0");
            const DateValue from = start > period.first ? start : period.first;
            const DateValue to = end < period.last ? end : period.last;
            const double weekly = fixed ? parse_amount(a[2]) : number_of(card, QStringLiteral("tpd"));
            // A fifth of the weekly figure for each weekday: 22 weekdays at 40 make 22 * 40 / 5 =
            // 176.
            return format_one_decimal_dot(count_weekdays_between(from, to) * weekly / 5.0);
        }
        if (is("@ispv_absnemoc")) {
            need(a, 4);
            const MonthRange months = parse_month_range(a[0].trimmed());
            const EmployeeSelection who = employee_selection(a[1]);
            // A range of employees is allowed here, since the compensations of several can be
            // added; only "*" is refused.
            if (who.all) refuse(QStringLiteral("Funkce čte jednoho pracovníka nebo rozsah čísel, ne „*“."));
            // The letters choose the funds in either case: "AC" adds Fond_A and Fond_C.
            const QString letters = a[2].toLower();
            const int decimals = decimals_of(a[3]);
            // Added up in whole minutes and divided only at the end, so no fractions of hours pile
            // up: 90 and 45 minutes make 135, which is 2.25 hours.
            qint64 minutes = 0;
            for (const Tables::Compensation& c : t.all_compensations()) {
                if (c.month < months.first || c.month > months.last || c.employee < who.from || c.employee > who.to) continue;
                for (int f = 0; f < 3; ++f)
                    // A blank fund is no time, not a malformed one.
                    if (letters.contains(QLatin1Char(static_cast<char>('a' + f))) && !c.funds[f].trimmed().isEmpty())
                        minutes += time_to_minutes(c.funds[f].trimmed());
            }
            return round_to(decimals, false, static_cast<double>(minutes) / 60.0);
        }
        if (is("@ispv_absdovol")) {
            need(a, 5);
            const EmployeeSelection who = employee_selection(a[1]);
            // One employee is required because the sum is multiplied by a figure from his card.
            if (!who.single()) refuse(QStringLiteral("Funkce čte jednoho pracovníka, ne „%1“.").arg(a[1]));
            const double sum = t.gross_sum(a);
            const double weekly = number_of(t.card(a[1]), QStringLiteral("tpd"));
            // The sum is weighted by a fifth of `tpd`: a sum of 3 with a `tpd` of 40 gives 40 * 3
            // / 5 = 24. The unrounded sum is used and only the product is rounded.
            return round_to(decimals_of(a[4]), false, weekly * sum / 5.0);
        }
        if (is("@ispv_konecep")) {
            need(a, 2);
            const DateRange period = month_range_dates(a[0], t.year);
            const DateValue end = date_of(t.card(a[1]), QStringLiteral("pomer_do"));
            // An end on the very last day of the range prints "0" like a missing one. Any other
            // end is printed, whether it falls before, within or after the range.
            if (end.isNull() || end.days() == period.last.days()) return QStringLiteral("0");
            return end.date().toString(QStringLiteral("yyyyMMdd"));
        }
        return QString();
    } catch (const ActionError& e) {
        // The function's text is put before the reason, so the user can find the faulty place in a
        // template with many functions.
        throw ActionError(QStringLiteral("Mzdovou funkci „%1“ nelze vyhodnotit: %2").arg(text, e.message()));
    } catch (const std::exception& e) {
        // Other exceptions become an ActionError too, so callers have one type to handle.
        throw ActionError(QStringLiteral("Mzdovou funkci „%1“ nelze vyhodnotit: %2").arg(text, QString::fromUtf8(e.what())));
    }
}

// Numbers get a decimal comma, so 2.5 becomes "2,5". Values of other types keep their own text,
// and a dot in them is left alone.
QString payroll_function_text(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong)
        return shortest_decimal_text(value.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
    return value.toString();
}

} // namespace morvel::payroll
