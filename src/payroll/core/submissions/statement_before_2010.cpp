/*
 * Computes the premiums and benefits statement for years before 2010 as a set of text fields.
 * statement_before_2010 starts from the all-zero statement, replaces fields with sums from the
 * month's pay list, and leaves the dependent totals to recompute_before_2010_totals. That function
 * parses the text back into numbers, so it can run again after the user has edited a field. An
 * unreadable benefit note is reported in the caller's list and does not stop the calculation.
 */
#include "payroll/core/submissions/statement_before_2010.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/submissions/statement_sums.h"
#include "platform/store/database.h"

#include <optional>

namespace morvel::payroll {

namespace {

// Surrounding spaces are allowed, so " 120 " gives 120. Blank text, "12,5" or a number too large
// for qint64 gives nullopt, which keeps an unreadable field distinct from a zero.
std::optional<qint64> whole(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString number(qint64 value) { return QString::number(value); }

// The four day counts of a benefit's note, three characters each from positions 23, 26, 41 and 50.
std::optional<int> benefit_days(const QString& note) {
    int days = 0;
    // These are zero-based, hence one less than the positions named above. All four counts must
    // parse: " 10", "  4", "  0" and "  0" give 14, while a note too short for the last one yields
    // empty text there and makes the whole result nullopt, not a partial sum.
    for (const int position : {22, 25, 40, 49}) {
        bool ok = false;
        const int count = note.mid(position, 3).trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
        days += count;
    }
    return days;
}

struct Benefit {
    qint64 days = 0;
    qint64 cases = 0;
    double amount = 0;
};

} // namespace

// Every field except the two equalisation ones gets "0" and not an empty string, because an empty
// operand would stop the totals from being recomputed. The extraordinary discount is not computed
// from the payroll, so it keeps this zero until it is typed over.
StatementBefore2010 statement_before_2010_zeros(const QString& equalisation_cases, const QString& equalisation_amount) {
    StatementBefore2010 s;
    for (QString* f : {&s.employees, &s.sickness_base, &s.sickness_premium, &s.pension_base, &s.pension_premium, &s.total,
                       &s.discounted, &s.discounts, &s.extraordinary, &s.difference, &s.compensation,
                       &s.compensation_half, &s.sickness_days, &s.sickness_amount, &s.care_days, &s.care_amount,
                       &s.maternity_cases, &s.maternity_amount, &s.benefits, &s.to_pay})
        *f = QStringLiteral("0");
    s.equalisation_cases = equalisation_cases;
    s.equalisation_amount = equalisation_amount;
    return s;
}

StatementBefore2010 statement_before_2010(store::Database& payroll, int month, int year, const Before2010Rules& rules,
                                          const QString& equalisation_cases, const QString& equalisation_amount,
                                          QStringList& problems) {
    StatementBefore2010 s = statement_before_2010_zeros(equalisation_cases, equalisation_amount);
    s.employees = number(insured_employee_count(payroll, month, year));
    // Nothing in the suite writes the discount table; without it there are no discounts.
    if (payroll.tableExists(QStringLiteral("SlevySocPoj"))) {
        // COUNT counts rows, and TOTAL gives 0.0 where SUM would give null, so a month without
        // discounts comes out as two zeros.
        store::Query q = payroll.query(
            QStringLiteral("SELECT COUNT(*), TOTAL(Sleva) FROM SlevySocPoj WHERE Mesic = ? AND Sleva > 0"), {month});
        if (q.next()) {
            s.discounted = q.value(0).toString();
            s.discounts = number(static_cast<qint64>(crowns_half_even(q.value(1).toDouble())));
        }
    }
    // The kind is the first character of a row's note. The second filter is the exact complement
    // of the first, with rows lacking a note falling into it, so every row of a module enters just
    // one of the two sums.
    const RowKinds pension_only{QStringLiteral("3")};
    const RowKinds all_but_pension{QStringLiteral("3"), true};
    const qint64 sickness_base = up(pay_list_sum(payroll, month, 61, all_but_pension));
    s.sickness_base = number(sickness_base);
    // The base is already rounded up, but the 25 % share and the module 7 sum are added unrounded
    // and rounded up once: base 100001 gives 25000.25, plus 8000 makes 33000.25, written as 33001.
    // The pension premium below works the same way with 21.5 %.
    s.sickness_premium = number(up(sickness_base * 25.0 / 100 + pay_list_sum(payroll, month, 7, all_but_pension)));
    const qint64 pension_base = up(pay_list_sum(payroll, month, 61, pension_only));
    s.pension_base = number(pension_base);
    s.pension_premium = number(up(pension_base * 21.5 / 100 + pay_list_sum(payroll, month, 7, pension_only)));

    double compensation = 0;
    // A zero marks an unused slot and is skipped. The columns are added up unrounded, and only
    // their sum is rounded.
    for (const int column : rules.compensation_columns)
        if (column != 0)
            compensation += payroll.scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE Modul = 5 AND Sloupec = ?")
                                               .arg(pay_list_name(month)),
                                           {column})
                                .toDouble();
    const qint64 whole_compensation = up(compensation);
    s.compensation = number(whole_compensation);
    // The half is taken from the rounded compensation and rounded up again: 100.20 becomes 101,
    // its half 50.5 becomes 51. With rate code 2 the full amount is copied, despite the field's
    // name.
    s.compensation_half = rules.rate_code == 2 ? s.compensation : number(up(whole_compensation * 0.5));

    Benefit sickness, care, maternity;
    store::Query rows = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Hodnota, Poznamka FROM %1 WHERE Modul = 4 "
                                                     "ORDER BY Pocitadlo")
                                          .arg(pay_list_name(month)));
    while (rows.next()) {
        const QString note = rows.value(2).toString();
        // The first letter of the note, in either case, selects the benefit. An empty note gives a
        // null character, which matches none of the three, and the row is skipped.
        const QChar kind = note.isEmpty() ? QChar() : note.at(0).toUpper();
        Benefit* benefit = kind == QLatin1Char('N') ? &sickness : kind == QLatin1Char('O') ? &care
                           : kind == QLatin1Char('P') ? &maternity : nullptr;
        if (!benefit) continue;
        benefit->amount += rows.value(1).toDouble();
        ++benefit->cases;
        // Maternity is reported by cases and amount, so its notes are not searched for day counts
        // and cannot raise a problem.
        if (benefit == &maternity) continue;
        // The amount and the case were added above, so a note without readable counts loses only
        // its days.
        if (const auto days = benefit_days(note))
            benefit->days += *days;
        else
            problems << QStringLiteral("Dávka pracovníka č. %1 nemá v poznámce počty dnů; její dny se nepočítají.")
                            .arg(rows.value(0).toInt());
    }
    s.sickness_days = number(sickness.days);
    s.sickness_amount = number(up(sickness.amount));
    s.care_days = number(care.days);
    s.care_amount = number(up(care.amount));
    s.maternity_cases = number(maternity.cases);
    s.maternity_amount = number(up(maternity.amount));
    // Must come last, since it reads the premiums, discounts and benefits back from the fields set
    // above.
    recompute_before_2010_totals(s);
    return s;
}

// Works in stages, storing each total as soon as its operands are known and returning at the first
// group that does not parse. An unreadable discount therefore still lets the premium total follow
// what was typed.
void recompute_before_2010_totals(StatementBefore2010& s) {
    const auto sickness = whole(s.sickness_premium), pension = whole(s.pension_premium);
    if (!sickness || !pension) return;
    s.total = number(*sickness + *pension);
    const auto discounts = whole(s.discounts), extraordinary = whole(s.extraordinary);
    if (!discounts || !extraordinary) return;
    s.difference = number(*sickness + *pension - *discounts - *extraordinary);
    const auto half = whole(s.compensation_half);
    const auto a = whole(s.sickness_amount), b = whole(s.care_amount), c = whole(s.maternity_amount),
               d = whole(s.equalisation_amount);
    if (!a || !b || !c || !d) return;
    s.benefits = number(*a + *b + *c + *d);
    if (!half) return;
    // Premiums of 3000 and 2000 less discounts of 100, compensation of 50 and benefits of 400
    // leave 4450. The result is not held at zero: benefits larger than the premiums make it
    // negative.
    s.to_pay = number(*sickness + *pension - *discounts - *extraordinary - *half - (*a + *b + *c + *d));
}

} // namespace morvel::payroll
