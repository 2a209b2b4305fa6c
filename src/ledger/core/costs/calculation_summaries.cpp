/*
 * Groups the selected journal rows into sums by output, centre and account, or by calculation
 * unit, and also lists them unsummed. The options decide which passes run over the same rows; each
 * pass replaces the output, the centre or both by a summary code and appends its groups to one
 * list. A final sort then weaves the passes together, so subtotals land behind the detail they
 * belong to.
 */
#include "ledger/core/costs/calculation_summaries.h"

#include "shared/core/amounts.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace morvel::ledger {

namespace {

using SummaryKey = std::tuple<int, int, int, int>;

struct SummarySums {
    AmountSum md, dal, nj1, nj2;
    void add(const CalculationRow& r) {
        md.add(r.md);
        dal.add(r.dal);
        nj1.add(r.nj1);
        nj2.add(r.nj2);
    }
    // A group of four zero sums writes no row.
    bool empty() const { return md.value() == 0 && dal.value() == 0 && nj1.value() == 0 && nj2.value() == 0; }
};

// The map hands out its groups in key order, which is why the summary by units needs no sort of
// its own.
void write(const std::map<SummaryKey, SummarySums>& groups, QList<SummaryRow>& out) {
    for (const auto& [k, s] : groups)
        if (!s.empty())
            out << SummaryRow{std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k),
                              s.md.value(), s.dal.value(), s.nj1.value(), s.nj2.value()};
}

// One pass: `each_output` / `each_centre` keep the row's own, otherwise the summary code.
void pass(const QList<CalculationRow>& rows, const CalculationFilter& filter, bool only_synthetic, bool each_output,
          bool each_centre, QList<SummaryRow>& out) {
    // Groups are fresh for each pass, so a row adds once to each level and the levels do not mix.
    std::map<SummaryKey, SummarySums> groups;
    for (const CalculationRow& r : rows) {
        if (!filter.selects(r)) continue;
        // With synthetic accounts only, 501/001 and 501/002 both fall under 501/0 and are summed
        // together.
        groups[{each_output ? r.output : all_outputs, each_centre ? r.centre : all_centres, r.su,
                only_synthetic ? 0 : r.au}]
            .add(r);
    }
    write(groups, out);
}

} // namespace

QList<SummaryRow> summary_by_accounts(const QList<CalculationRow>& rows, const CalculationFilter& filter,
                                      const CalculationOptions& o) {
    QList<SummaryRow> out;
    const bool su = o.only_synthetic;
    const bool both_separate = !o.outputs_together && !o.centres_together;
    if (both_separate) {
        pass(rows, filter, su, true, true, out);
        if (o.centre_first)
            pass(rows, filter, su, false, true, out);
        else
            pass(rows, filter, su, true, false, out);
    } else if (!o.outputs_together) {
        pass(rows, filter, su, true, false, out);
    } else if (!o.centres_together) {
        pass(rows, filter, su, false, true, out);
    }
    pass(rows, filter, su, false, false, out);
    // The same condition that chose the subtotals by centre above; the two must agree or subtotals
    // would be parted from their detail.
    const bool by_centre = both_separate && o.centre_first;
    // Codes 1000 and 100 sort behind smaller real numbers: output 120 prints its centres first,
    // then its sum under centre 100.
    std::stable_sort(out.begin(), out.end(), [by_centre](const SummaryRow& a, const SummaryRow& b) {
        if (by_centre) return std::tie(a.centre, a.output, a.su, a.au) < std::tie(b.centre, b.output, b.su, b.au);
        return std::tie(a.output, a.centre, a.su, a.au) < std::tie(b.output, b.centre, b.su, b.au);
    });
    return out;
}

QList<SummaryRow> summary_by_units(const QList<CalculationRow>& rows, const CalculationFilter& filter) {
    std::map<SummaryKey, SummarySums> groups;
    // The unit takes the output's place in the key and the centre stays 0. Both end months are
    // included.
    for (const CalculationRow& r : rows)
        if (r.month >= filter.first_month && r.month <= filter.last_month) groups[{r.unit, 0, r.su, r.au}].add(r);
    QList<SummaryRow> out;
    write(groups, out);
    return out;
}

QList<CalculationRow> itemised_rows(const QList<CalculationRow>& rows, const CalculationFilter& filter) {
    QList<CalculationRow> out;
    for (const CalculationRow& r : rows)
        if (filter.selects(r)) out << r;
    // The item number comes last and settles the order of rows equal in all the rest.
    std::stable_sort(out.begin(), out.end(), [](const CalculationRow& a, const CalculationRow& b) {
        return std::tie(a.output, a.su, a.au, a.centre, a.item) < std::tie(b.output, b.su, b.au, b.centre, b.item);
    });
    return out;
}

} // namespace morvel::ledger
