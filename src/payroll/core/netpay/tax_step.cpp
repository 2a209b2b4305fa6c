/*
 * Works out an employee's income tax for the month and writes the rows that explain it. An
 * employee whose tax another pays only leaves the base and income in the shared run state and gets
 * no tax. The payer, who runs in the later pass, adds those figures to its own before the tax is
 * computed. Credits may depend on an answer from the user, so the tax is first computed without
 * them and once more only when they are granted. The result ends up in the employee's deductions,
 * from which the payout follows.
 */
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/netpay/chain_context.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "shared/core/text_format.h"

namespace morvel::payroll {

namespace {

QString mark(const MarkedValue& v) { return v.blocked ? QStringLiteral("blok") : QString(); }

// An employee with no children listed gets zero.
double children_credit(const EmployeeStep& s) {
    AmountSum total;
    for (const Child& c : s.inputs.children.value(s.card.number)) total.add(c.credit);
    return total.value();
}

// The card's credits one per line, as the question lists them; empty when it has none.
QString credit_list(const EmployeeStep& s) {
    QString list;
    const auto line = [&list](double amount, const char* what) {
        list += QStringLiteral("\r\n-  ") + QString::number(amount) + QString::fromUtf8(what);
    };
    if (s.card.taxpayer_credit > 0) line(s.card.taxpayer_credit, "  Kč  na poplatníka");
    if (s.card.disability_credit > 0) line(s.card.disability_credit, "  Kč  na invaliditu");
    if (const double children = children_credit(s); std::abs(children) > 0.001) line(children, "  Kč  na děti");
    if (s.card.student_credit > 0) line(s.card.student_credit, "  Kč  odpočitatelné ostatní");
    return list;
}

// A full month grants the credits unasked and a month without employment refuses them. Only a part
// of the month leads to the question, and then only when the card has a credit to list and there
// is someone to ask.
bool credits_granted(const EmployeeStep& s) {
    if (s.employedAllMonth()) return true;
    if (!s.employedInMonth()) return false;
    const QString list = credit_list(s);
    if (list.isEmpty() || !s.run.grant_credits) return false;
    // Asked while the run's transaction is open, so a transaction taken again asks again.
    return s.run.grant_credits(
        QStringLiteral("Pracovník č. %1 - %2 %3\r\npracovní poměr netrvá celý měsíc, ale pracovník má zadané slevy na "
                       "dani:")
            .arg(s.card.number)
            .arg(s.card.surname.trimmed(), s.card.first_name.trimmed()) +
        QStringLiteral("\r\n") + list + QStringLiteral("\r\n\r\n") + QStringLiteral("Přiznáme mu tyto slevy na dani?") +
        QStringLiteral("\r\n\r\n") +
        QStringLiteral("Zadáte-li \"ANO\", pak se pracovníkovi tyto slevy na dani přiznají.\r\n\r\n") +
        QStringLiteral("Zadáte-li \"NE\", pak se pracovníkovi slevy na dani nepřiznají,\r\ni když je v osobní kartě má "
                       "zadané.\r\n"));
}

// The card holds only the amount, so the degree is found by comparing it with the three amounts in
// the settings: a match with the second gives "2". An amount that matches none counts as degree 3,
// and zero gives an empty note.
QString disability_degree(const EmployeeStep& s) {
    const int amount = s.card.disability_credit;
    if (amount == 0) return {};
    const auto& amounts = s.run.settings->invalidity_relief_amounts;
    for (int i = 0; i < 3; ++i)
        if (amounts[i] == amount) return QString::number(i + 1);
    return QStringLiteral("3");
}

// The widths add up to 100 characters, exactly what the writer keeps of a note, so a wider field
// would cut the credit at the end.
QString child_record(const Child& c) {
    return space_padded(c.surname, 30) + space_padded(c.first_name, 20) + space_padded(c.address, 30) +
           space_padded(c.birth_number, 13) + format_amount(7, 0, c.credit);
}

// Pass A: the employee's base waits for the employee who is taxed on it.
void hand_to_payer(EmployeeStep& s, const TaxableMonth& month) {
    const MarkedValue base = tax_base_of(month);
    s.writer.write(63, 0, QStringLiteral("dílčí základ"), crowns_cut(base.value),
                   QStringLiteral("zdaňuje pracovník číslo %1 ").arg(s.card.tax_payer) + mark(base));
    // The payer gets the exact base, not the one shown in the row: 2500.75 is shown as 2500 but
    // taxed as 2500.75.
    s.state.pass_a.push_back({s.card.number, s.card.tax_payer, base.value, month.income});
}

// Pass B: the bases of the employees this one is taxed for join its own.
QString take_dependants(EmployeeStep& s, TaxableMonth& month) {
    QString text;
    for (PassAEntry& e : s.state.pass_a) {
        // Taking an entry marks it, so no base is taxed twice and report_unpaid_joint_taxes finds
        // only those left without a payer.
        if (e.taken || e.payer != s.card.number) continue;
        month.dependants_base = sum_amounts({month.dependants_base, e.base});
        month.dependants_income = sum_amounts({month.dependants_income, e.income});
        text += QStringLiteral("  (od pracovníka ") + zero_padded(e.employee, 6) + format_fixed_comma(15, 2, e.base) +
                QStringLiteral("  Kč)");
        e.taken = true;
    }
    return text;
}

} // namespace

void write_tax_step(EmployeeStep& s) {
    // Set before the early returns, because the payout step reads it for employees without a tax
    // of their own too.
    s.v.tax_amount = 0;
    TaxableMonth month;
    // The two sums differ only in their first part: the income starts from the taxable gross, the
    // other from the whole gross.
    month.income = sum_amounts({s.v.tax_gross.value(), s.v.in_kind.value(), s.v.taxable_compensation.value()});
    month.gross_and_in_kind =
        sum_amounts({s.v.gross_total.value(), s.v.in_kind.value(), s.v.taxable_compensation.value()});
    month.blocked_base = s.blocked[BlockedFigure::TaxBase];
    month.blocked_tax = s.blocked[BlockedFigure::Tax];
    if (s.pass == 1) {
        hand_to_payer(s, month);
        return;
    }
    // Must stay ahead of take_dependants: a payer without rows takes nobody, so its dependants
    // remain untaken and are reported as errors.
    if (!s.writer.employeeHasRows()) return;
    const QString joint = take_dependants(s, month);

    Taxpayer payer;
    payer.tax_kind = s.card.tax_kind;
    payer.signed_declaration = s.card.declaration;
    payer.taxpayer_credit = s.card.taxpayer_credit;
    payer.disability_credit = s.card.disability_credit;
    payer.student_credit = s.card.student_credit;
    payer.children_credit = children_credit(s);
    // Stays false for the first computation, whose method decides whether the credits matter at
    // all.
    payer.credits_granted = false;
    // Ask about credits only where they could count.
    const IncomeTax without_credits = compute_income_tax(s.run.rules.tax, payer, month);
    // Without a signed declaration, or under withholding, the user is not asked and the first
    // result stands.
    if (s.card.declaration && without_credits.method != TaxMethod::Withholding) payer.credits_granted = credits_granted(s);
    const IncomeTax t = payer.credits_granted ? compute_income_tax(s.run.rules.tax, payer, month) : without_credits;

    s.writer.write(63, 0, QStringLiteral("dílčí základ"), crowns_cut(t.base.value),
                   QString::number(s.card.tax_kind) + joint + QLatin1Char(' ') + mark(t.base));
    s.writer.write(64, 0, QStringLiteral("daň před slevou"), t.tax_before_credits.value);
    // This row and the next three are written even when zero, as their modules are among those the
    // writer never leaves out.
    s.writer.write(91, 0, QStringLiteral("dílčí základ 15%"), t.base15);
    s.writer.write(92, 0, QStringLiteral("dílčí základ 23%"), t.base23);
    s.writer.write(93, 0, QStringLiteral("daň před slevou ze základu 15%"), t.tax15);
    s.writer.write(94, 0, QStringLiteral("daň před slevou ze základu 23%"), t.tax23);
    if (t.credits) {
        s.writer.write(66, 0, QStringLiteral("sleva na poplatníka"), t.taxpayer_credit);
        s.writer.write(67, 0, QStringLiteral("sleva na invaliditu"), t.disability_credit, disability_degree(s));
        s.writer.write(68, 0, QStringLiteral("sleva na studenta"), t.student_credit);
        // One row for each child with a zero value; the child's data are in the note.
        for (const Child& c : s.inputs.children.value(s.card.number))
            s.writer.write(88, 0, QStringLiteral("dítě pro daňové zvýhodnění"), 0, child_record(c));
        if (std::abs(t.children_credit) > 0.001) s.writer.write(65, 0, QStringLiteral("sleva na děti"), t.children_credit);
    }
    s.v.tax_amount = t.tax.value;
    // A negative tax is a bonus: a tax of -500 lowers the deductions by 500 and so raises the net
    // pay by 500.
    s.v.deductions.add(t.tax.value);
    // Written at zero too, so a missing column for module 9 is an error for everyone who gets this
    // far.
    s.writer.write(9, s.run.settings->module_first_column(9),
                   t.tax.value < -0.001 ? QStringLiteral("daň - bonus") : QStringLiteral("daň"), t.tax.value,
                   t.kind_text + QLatin1Char(' ') + mark(t.tax));
}

} // namespace morvel::payroll
