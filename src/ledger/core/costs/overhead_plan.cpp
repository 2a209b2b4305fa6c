/*
 * Turns the typed settings of an overhead distribution into numbers and answers the questions the
 * journal pass asks about accounts and outputs. The checks work on the raw texts, while the plan
 * is built separately and quietly leaves out what it cannot use, so the checks belong before a
 * run. Rows are known by their position in the settings, counted from 1, and the ratio-number
 * lines refer to them by that number.
 */
#include "ledger/core/costs/overhead_plan.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/entry/entry_text_rules.h"

#include <QRegularExpression>

namespace morvel::ledger {

namespace {

// Text that je_udaj rejects and text that is no integer both give 0, so 0 stands for "not set" in
// the account tests below.
int number(const QString& text) {
    return je_udaj(text) ? text.trimmed().toInt() : 0;
}

bool in_range(int v, int from, int to) {
    return v >= from && v <= to;
}

} // namespace

bool is_base_line(const QString& line) {
    static const QRegularExpression form(QStringLiteral("^\\d{2}-\\d{3}-\\d{2}-\\d{1,6}$"));
    return form.match(line).hasMatch();
}

OverheadPlan OverheadPlan::from(const OverheadSettings& s, const QStringList& base_lines) {
    OverheadPlan plan;
    for (int i = 0; i < OverheadSettings::rows; ++i) {
        if (!je_udaj(s.names[i])) continue;
        OverheadRowPlan r;
        // The number is the place in the settings, not in the list: if row 1 has no name and row 2
        // has one, the first entry of rows carries number 2.
        r.row = i + 1;
        r.name = s.names[i];
        r.output = number(s.outputs[i]);
        r.from_output = number(s.from_outputs[i]);
        r.to_output = number(s.to_outputs[i]);
        r.by_centre = s.by_centre[i].trimmed();
        r.analytic = number(s.analytic[i]);
        r.base_kind = s.n_p[i].trimmed();
        plan.rows << r;
    }
    plan.internal_costs_su = number(s.internal_costs_account);
    plan.internal_revenues_su = number(s.internal_revenues_account);
    // Six cells describe two accounts: cells 0 to 2 hold the first account and its analytic range
    // from-to, cells 3 to 5 the second.
    for (int c = 0; c < 2; ++c)
        plan.consumption[c] = {number(s.own_consumption[c * 3]), number(s.own_consumption[c * 3 + 1]),
                               number(s.own_consumption[c * 3 + 2])};
    for (const QString& su : s.base_only)
        if (je_udaj(su)) plan.base_only << number(su);
    for (const QString& su : s.base_excluded)
        if (je_udaj(su)) plan.base_excluded << number(su);
    for (const QString& v : s.no_overhead_outputs)
        if (je_udaj(v)) plan.no_overhead_outputs.insert(number(v));
    for (const QString& line : base_lines) {
        const QString t = line.trimmed();
        if (!is_base_line(t)) continue;
        // The fixed widths checked by is_base_line allow cutting by position: "02-140-10-1280"
        // gives row 2, output 140, centre 10 and base 1280.
        plan.base_lines << OverheadBaseLine{t.left(2).toInt(), t.mid(3, 3).toInt(), t.mid(7, 2).toInt(),
                                            t.mid(10).toDouble()};
    }
    return plan;
}

bool OverheadPlan::is_overhead_output(int output) const {
    for (const OverheadRowPlan& r : rows)
        if (r.output == output) return true;
    return false;
}

bool OverheadPlan::is_own_consumption(int su, int au) const {
    for (const Consumption& c : consumption)
        if (c.su != 0 && su == c.su && in_range(au, c.au_from, c.au_to)) return true;
    return false;
}

bool OverheadPlan::is_cost_account(const LedgerControlRecord& c, int su, int au) const {
    // A range left at 0 to 0 would otherwise take in a posting without an account, since in_range
    // includes both ends.
    if (su == 0) return false;
    return in_range(su, c.cost_range1_from, c.cost_range1_to) || in_range(su, c.cost_range2_from, c.cost_range2_to) ||
           is_own_consumption(su, au);
}

bool OverheadPlan::is_revenue_account(const LedgerControlRecord& c, int su) const {
    if (su == 0) return false;
    return in_range(su, c.revenue_range1_from, c.revenue_range1_to) ||
           in_range(su, c.revenue_range2_from, c.revenue_range2_to);
}

bool OverheadPlan::admits_in_base(int su) const {
    // A filled include list decides alone and the exclude list is then not looked at; with both
    // empty, any account is admitted.
    if (!base_only.isEmpty()) return base_only.contains(su);
    if (!base_excluded.isEmpty()) return !base_excluded.contains(su);
    return true;
}

bool overhead_settings_complete(const OverheadSettings& s, const QStringList& base_lines) {
    if (!je_udaj(s.internal_costs_account) || !je_udaj(s.internal_revenues_account)) return false;
    for (int i = 0; i < OverheadSettings::rows; ++i) {
        if (!je_udaj(s.names[i])) continue;
        for (const QString* cell : {&s.outputs[i], &s.from_outputs[i], &s.to_outputs[i], &s.by_centre[i],
                                    &s.analytic[i], &s.n_p[i]})
            if (!je_udaj(*cell)) return false;
    }
    // OverheadPlan::from skips a malformed line without notice, so its base would silently be
    // missing from the run; blank lines are accepted.
    for (const QString& line : base_lines)
        if (!line.trimmed().isEmpty() && !is_base_line(line.trimmed())) return false;
    return true;
}

QStringList overhead_settings_faults(const OverheadSettings& s, const QStringList& base_lines) {
    QStringList faults;
    for (int i = 0; i < OverheadSettings::rows; ++i) {
        if (!je_udaj(s.outputs[i])) continue;
        // Outputs are compared as numbers, so "61" and "061" collide. Each pair is reported once,
        // and three equal rows give three messages. Names are not tested, so an output left in an
        // unnamed row counts too until clear_unnamed_rows has removed it.
        for (int j = i + 1; j < OverheadSettings::rows; ++j)
            if (je_udaj(s.outputs[j]) && number(s.outputs[i]) == number(s.outputs[j]))
                faults << QStringLiteral("Na řádku %1 a %2 je uveden stejný výkon pro režii.\r\n"
                                         "Nepřípustné - nelze pokračovat.")
                              .arg(i + 1)
                              .arg(j + 1);
    }
    if (!faults.isEmpty()) return faults;
    const auto any = [](const std::array<QString, 10>& list) {
        return std::any_of(list.begin(), list.end(), [](const QString& t) { return je_udaj(t); });
    };
    if (any(s.base_only) && any(s.base_excluded))
        return {QStringLiteral("Nelze současně zadat \"ÚČTY ZAHRNOVANÉ\" a \"ÚČTY NEZAHRNOVANÉ\".\r\n"
                               "Opravte zadání, jinak nelze pokračovat.")};
    for (int i = 0; i < OverheadSettings::rows; ++i) {
        if (!je_udaj(s.names[i]) || s.n_p[i].trimmed() != QLatin1String("P")) continue;
        // The first two characters are the row number, so a line starting "02" provides the base
        // of row 2. One such line is enough.
        const bool named = std::any_of(base_lines.begin(), base_lines.end(), [&](const QString& line) {
            return line.trimmed().left(2).toInt() == i + 1;
        });
        if (!named)
            faults << QStringLiteral("Není zadaná základna pro režii č. %1.\r\nNelze pokračovat.").arg(i + 1);
    }
    return faults;
}

// Works on the settings themselves, so the caller's texts are changed; the names and the
// ratio-number lines are not touched.
void clear_unnamed_rows(OverheadSettings& s) {
    for (int i = 0; i < OverheadSettings::rows; ++i) {
        if (je_udaj(s.names[i])) continue;
        for (auto* column : {&s.outputs, &s.from_outputs, &s.to_outputs, &s.by_centre, &s.analytic, &s.n_p})
            (*column)[i].clear();
    }
}

} // namespace morvel::ledger
