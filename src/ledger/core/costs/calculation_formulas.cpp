/*
 * Loads the formula lines, checks them, and sums journal postings onto them. The lines come sorted
 * by formula, and that order matters: the first line of each run states which outputs the formula
 * covers, and the checks count positions within a run. For a calculation, a posting's output picks
 * the formula, its account picks the lines of that formula, and its amounts are added once per
 * pass to totals keyed by output, centre, label and formula. The same interval helpers serve the
 * check and the calculation, so an output reported as uncovered is one that the calculation puts
 * under formula 0.
 */
#include "ledger/core/costs/calculation_formulas.h"

#include "ledger/core/control/ledger_control_record.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace morvel::ledger {

// The widths fix the coding the parsers rely on: an output interval is two groups of three digits,
// an account interval four. `By_vzorec` ends with the counter, so lines with equal labels keep a
// definite order.
store::TableDef formulas_table_def() {
    return store::TableBuilder(formulas_table_name)
        .autoInc("Pocitadlo")
        .smallInt("Cislo_vzorce")
        .text("Poradi", 8)
        .text("Text", 30)
        .text("Vykony1", 6)
        .text("Vykony2", 6)
        .text("Vykony3", 6)
        .text("Hodnota1", 12)
        .text("Hodnota2", 12)
        .text("Hodnota3", 12)
        .text("Hodnota4", 12)
        .text("Hodnota5", 12)
        .text("NJ1", 12)
        .text("NJ2", 12)
        .smallInt("Ktera_NJ")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_vzorec", {"Cislo_vzorce", "Poradi", "Pocitadlo"});
}

void ensure_formulas_table(store::Database& db) {
    if (!db.tableExists(formulas_table_name)) db.createTable(formulas_table_def());
}

QString FormulaLine::padded_label() const {
    return pad_text(label, 8, QLatin1Char(' '), false);
}

QList<FormulaLine> read_formula_lines(store::Database& db) {
    QList<FormulaLine> lines;
    // A missing table reads like an empty one, so a caller that must tell them apart has to test
    // for the table itself.
    if (!db.tableExists(formulas_table_name)) return lines;
    // The loop below reads these columns by position: outputs from 3, values from 6, units from
    // 11, `Ktera_NJ` at 13. A change to the list has to move those numbers too.
    store::Query q = db.query(QStringLiteral(
        "SELECT Cislo_vzorce, Poradi, Text, Vykony1, Vykony2, Vykony3, Hodnota1, Hodnota2, Hodnota3, Hodnota4, "
        "Hodnota5, NJ1, NJ2, Ktera_NJ FROM VZOREC ORDER BY Cislo_vzorce, Poradi COLLATE NOCASE, Pocitadlo"));
    while (q.next()) {
        FormulaLine l;
        l.formula = q.value(0).toInt();
        l.label = q.value(1).toString();
        l.text = q.value(2).toString();
        // Trimming turns cells of blanks into empty strings, which the later `isEmpty` and length
        // tests depend on.
        for (int i = 0; i < 3; ++i) l.outputs[i] = q.value(3 + i).toString().trimmed();
        for (int i = 0; i < 5; ++i) l.values[i] = q.value(6 + i).toString().trimmed();
        for (int i = 0; i < 2; ++i) l.units[i] = q.value(11 + i).toString().trimmed();
        l.which_unit = q.value(13).toInt();
        lines << l;
    }
    return lines;
}

// Needs the lines grouped by formula. "100199" on a first line becomes 100 to 199, while outputs
// on later lines are ignored. A value cut short, such as "100", gives 100 to 0, which covers
// nothing.
QList<FormulaInterval> formula_intervals(const QList<FormulaLine>& lines) {
    QList<FormulaInterval> out;
    int previous = -1;
    bool first = true;
    for (const FormulaLine& l : lines) {
        // True for the very first line, and again whenever the formula number changes; the reset
        // at the end of the loop clears it for the lines that follow.
        first = first || l.formula != previous;
        if (first) {
            for (const QString& o : l.outputs)
                if (!o.isEmpty()) out << FormulaInterval{l.formula, o.left(3).toInt(), o.mid(3, 3).toInt()};
        }
        previous = l.formula;
        first = false;
    }
    return out;
}

// Where intervals overlap, the earlier one in the list wins. `found` tells a missing formula from
// one really numbered 0, since both return 0.
int formula_of(const QList<FormulaInterval>& intervals, int output, bool* found) {
    for (const FormulaInterval& i : intervals)
        if (output >= i.from && output <= i.to) {
            if (found) *found = true;
            return i.formula;
        }
    if (found) *found = false;
    return 0;
}

// Account and bounds become single numbers, with both ends included: "501000502999" gives 501000
// to 502999, so 502/010, as 502010, lies inside. This holds while the analytic part stays below
// 1000.
bool account_in_interval(int su, int au, const QString& interval) {
    // Without this test a blank interval would parse as 0 to 0 and match account 0/0.
    if (interval.trimmed().isEmpty()) return false;
    const int key = su * 1000 + au;
    const int from = interval.left(3).toInt() * 1000 + interval.mid(3, 3).toInt();
    const int to = interval.mid(6, 3).toInt() * 1000 + interval.mid(9, 3).toInt();
    return key >= from && key <= to;
}

FormulaCheck check_formulas(const QList<FormulaLine>& lines, const QList<CalculationRow>& base) {
    FormulaCheck check;
    int previous = -1, position = 0;
    // One counter for each three-digit output, 0 to 999.
    std::array<int, 1000> counts{};
    for (const FormulaLine& l : lines) {
        // Counts from 1 within each run of the same formula, so the rules for a first line and for
        // later lines can differ.
        position = l.formula == previous ? position + 1 : 1;
        previous = l.formula;
        const QString where = QStringLiteral("Vzorec %1, pořadí %2: ").arg(l.formula).arg(l.label);
        const bool any_output = std::any_of(l.outputs.begin(), l.outputs.end(), [](const QString& o) { return !o.isEmpty(); });
        if (position == 1 && !any_output)
            check.line_faults << where + QStringLiteral(" první věta nemá zadaný žádný výkon.");
        if (position == 1 && any_output &&
            std::any_of(l.outputs.begin(), l.outputs.end(), [](const QString& o) { return !o.isEmpty() && o.size() != 6; }))
            check.line_faults << where + QStringLiteral(" chybně zadaný výkon u první věty.");
        if (position > 1 && any_output)
            check.line_faults << where + QStringLiteral("%1. věta vzorce má zadaný výkon - nepřípustné.").arg(position);
        // An empty account field is allowed; anything else must fill all 12 characters.
        const auto bad_account = [](const QString& a) { return !a.isEmpty() && a.size() != 12; };
        if (std::any_of(l.values.begin(), l.values.end(), bad_account) ||
            std::any_of(l.units.begin(), l.units.end(), bad_account))
            check.line_faults << where + QStringLiteral("%1. věta vzorce má chybnou strukturu účtu.").arg(position);
        // A unit account needs to know which quantity to take; with a number other than 1 or 2 the
        // calculation would add 0.
        if ((!l.units[0].isEmpty() || !l.units[1].isEmpty()) && l.which_unit != 1 && l.which_unit != 2)
            check.line_faults << where + QStringLiteral("%1. věta vzorce nemá zadané číslo NJ.").arg(position);
        // Outputs on every line are counted here, later lines included. "100199" and "150160"
        // together bring 150 to 160 to a count of 2, and each of those outputs is reported.
        for (const QString& o : l.outputs) {
            if (o.size() != 6) continue;
            const int from = o.left(3).toInt(), to = o.mid(3, 3).toInt();
            for (int v = from; v <= to && v < 1000; ++v) ++counts[v];
        }
    }
    for (int v = 0; v < 1000; ++v)
        if (counts[v] > 1) check.line_faults << QStringLiteral("Výkon %1 je zadaný %2 krát.").arg(zero_pad(v, 3)).arg(counts[v]);
    const QList<FormulaInterval> intervals = formula_intervals(lines);
    // The set reports an output once however many postings use it. It has no order of its own,
    // hence the sort below.
    QSet<int> seen;
    for (const CalculationRow& r : base) {
        // Rows outside the three-digit range are left out of the coverage check.
        if (r.output < 0 || r.output > 999) continue;
        bool found = false;
        formula_of(intervals, r.output, &found);
        if (!found) seen.insert(r.output);
    }
    QList<int> uncovered(seen.begin(), seen.end());
    std::sort(uncovered.begin(), uncovered.end());
    for (int v : uncovered)
        check.output_faults << QStringLiteral("Výkon %1 není zadaný v žádném kalkulačním vzorci.").arg(zero_pad(v, 3));
    return check;
}

// Only the first value decides, and a line without one counts as costs. A range starting at 500
// gives 500 / 100 = 5, so "501001501004", with first digit 5, is a cost line.
bool line_counts_as_costs(const FormulaLine& line, const LedgerControlRecord& control) {
    const QString first = line.values[0];
    if (first.trimmed().isEmpty()) return true;
    const int digit = first.left(1).toInt();
    return digit == control.cost_range1_from / 100 || digit == control.cost_range2_from / 100;
}

namespace {

struct Sums {
    AmountSum kcs, nj;
};
using Key = std::tuple<int, int, int, QString>;  // sort 1, sort 2, sort 3, label

} // namespace

QList<FormulaResult> calculate_by_formulas(const QList<CalculationRow>& rows, const CalculationFilter& filter,
                                           const CalculationOptions& o, const QList<FormulaLine>& lines,
                                           const LedgerControlRecord& control, QSet<int>* uncovered) {
    const QList<FormulaInterval> intervals = formula_intervals(lines);
    // Runs parallel to `lines`: `costs[i]` holds the sign rule of `lines[i]`, worked out once
    // instead of for each posting.
    QList<bool> costs;
    for (const FormulaLine& l : lines) costs << line_counts_as_costs(l, control);

    // The passes as (each output?, each centre?) with "formula" standing for 1000 + its number.
    QList<std::pair<bool, bool>> passes;
    if (!o.outputs_together && !o.centres_together) {
        passes << std::pair{true, true};
        // The middle pass makes the subtotals that suit the sort: by centre over the outputs of a
        // formula, or by output over all centres.
        passes << (o.centre_first ? std::pair{false, true} : std::pair{true, false});
    } else if (!o.outputs_together) {
        passes << std::pair{true, false};
    } else if (!o.centres_together) {
        passes << std::pair{false, true};
    }
    // The grand totals by formula are made whatever the options are.
    passes << std::pair{false, false};

    std::map<std::tuple<int, int, QString, int>, Sums> sums;  // output, centre, label, formula
    for (const CalculationRow& r : rows) {
        if (!filter.selects(r)) continue;
        bool found = false;
        const int f = formula_of(intervals, r.output, &found);
        if (!found && uncovered) uncovered->insert(r.output);
        for (const auto& [each_output, each_centre] : passes) {
            // Formula 12 becomes 1012, which keeps the totals of different formulas apart and
            // sorts them after three-digit outputs.
            const int output = each_output ? r.output : all_outputs + f;
            const int centre = each_centre ? r.centre : all_centres;
            for (int i = 0; i < lines.size(); ++i) {
                const FormulaLine& l = lines[i];
                if (l.formula != f) continue;
                // A posting counts once on a line even if several of its values cover the account,
                // yet it may count on several lines of the formula.
                const bool kc = std::any_of(l.values.begin(), l.values.end(),
                                            [&](const QString& v) { return account_in_interval(r.su, r.au, v); });
                const bool nat = account_in_interval(r.su, r.au, l.units[0]) || account_in_interval(r.su, r.au, l.units[1]);
                if (!kc && !nat) continue;
                // The upper-case label joins lines of one formula whose labels differ only in
                // case; their amounts share one total.
                Sums& s = sums[{output, centre, l.padded_label().toUpper(), f}];
                // With debit 100 and credit 30 a cost line gains 70, any other line -70. The
                // quantity below is added without this change of sign.
                if (kc) s.kcs.add(costs[i] ? r.md - r.dal : r.dal - r.md);
                if (nat) s.nj.add(l.which_unit == 1 ? r.nj1 : l.which_unit == 2 ? r.nj2 : 0);
            }
        }
    }
    QList<FormulaResult> out;
    for (const auto& [k, s] : sums) {
        const auto& [output, centre, label, f] = k;
        // The key holds the label in upper case, so the spelling to print is taken from the first
        // matching line.
        QString shown = label;
        for (const FormulaLine& l : lines)
            if (l.formula == f && l.padded_label().toUpper() == label) {
                shown = l.padded_label();
                break;
            }
        out << FormulaResult{f, output, centre, shown, s.kcs.value(), s.nj.value()};
    }
    // Centre leads only when both are kept separate, the one case with subtotals by centre.
    const bool by_centre = !o.outputs_together && !o.centres_together && o.centre_first;
    // Summary codes are larger than the real numbers they follow: with centre first, centre 5
    // lists its outputs, then its 1000-based formula totals, and centre 100 closes the list.
    std::stable_sort(out.begin(), out.end(), [by_centre](const FormulaResult& a, const FormulaResult& b) {
        const QString la = a.label.toUpper(), lb = b.label.toUpper();
        if (by_centre) return std::tie(a.centre, a.output, la) < std::tie(b.centre, b.output, lb);
        return std::tie(a.output, a.centre, la) < std::tie(b.output, b.centre, lb);
    });
    return out;
}

} // namespace morvel::ledger
