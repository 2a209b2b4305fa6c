/*
 * Spreads the overheads posted in the journal over the outputs and centres that are to bear them.
 * One pass over `Uctovano` gathers overheads and cost bases in sorted maps, ratio numbers are
 * added as further bases, and each overhead is then divided among the bases of its row and month.
 * The result becomes table rows with debits against credits. share_out has to run before
 * build_table, which reads the shares, the received marks and the undistributed list it leaves
 * behind. Storing the rows is a separate step for the caller.
 */
#include "ledger/core/costs/overhead_distribution.h"

#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/tables/journal_table.h"
#include "ledger/core/work_table.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <cmath>
#include <map>

namespace morvel::ledger {

namespace {

using OverheadSums = std::map<OverheadKey, AmountSum>;

const OverheadRowPlan* row_of(const OverheadPlan& plan, int row) {
    for (const OverheadRowPlan& r : plan.rows)
        if (r.row == row) return &r;
    return nullptr;
}

// A posting counts in its own month and in the later ones, which makes each key a running total
// from January: 100 posted in March goes to the keys of months 3 to 12, so June holds January to
// June.
void add_from(OverheadSums& sums, OverheadKey key, double net) {
    for (int m = key.month; m <= 12; ++m) {
        key.month = m;
        sums[key].add(net);
    }
}

QList<OverheadLine> lines_of(const OverheadSums& sums) {
    QList<OverheadLine> lines;
    for (const auto& [key, sum] : sums) lines << OverheadLine{key, sum.value()};
    return lines;
}

struct JournalPass {
    const LedgerControlRecord& control;
    const OverheadPlan& plan;
    OverheadSums overheads, bases, by_centre;

    void take(int month, int su, int au, int output, int centre, double net) {
        const bool cost = plan.is_cost_account(control, su, au);
        if (cost || plan.is_revenue_account(control, su)) {
            for (const OverheadRowPlan& r : plan.rows) {
                if (r.output != output) continue;
                // A row with "ANO" keeps the centre in its key, the others gather all centres
                // under -1. For "NE" the amount also goes to by_centre, because the credits are
                // still written per centre.
                add_from(overheads, {r.row, month, output, r.per_centre() ? centre : -1}, net);
                if (r.summed_over_centres()) add_from(by_centre, {r.row, month, output, centre}, net);
            }
        }
        // Overhead outputs stay out of the cost bases, otherwise an overhead would bear part of
        // itself or of another one. An account that is only a revenue account counts in the
        // overheads above but not here.
        if (!cost || plan.is_overhead_output(output) || plan.no_overhead_outputs.contains(output) ||
            !plan.admits_in_base(su))
            return;
        for (const OverheadRowPlan& r : plan.rows)
            if (r.base_kind == QLatin1String("N") && output >= r.from_output && output <= r.to_output)
                add_from(bases, {r.row, month, output, centre}, net);
    }
};

void add_ratio_bases(const OverheadPlan& plan, OverheadSums& bases) {
    for (const OverheadRowPlan& r : plan.rows) {
        if (r.base_kind != QLatin1String("P")) continue;
        // Ratio numbers do not depend on postings, so the same base is entered for each month
        // instead of being accumulated. Two lines with the same row, output and centre add up.
        for (int month = 1; month <= 12; ++month)
            for (const OverheadBaseLine& line : plan.base_lines)
                if (line.row == r.row) bases[{r.row, month, line.output, line.centre}].add(line.base);
    }
}

// The output is not compared: the overhead carries the output it was posted to, the base the
// output that is to bear it.
bool keys_match(const OverheadPlan& plan, const OverheadKey& overhead, const OverheadKey& base) {
    if (overhead.row != base.row || overhead.month != base.month) return false;
    const OverheadRowPlan* r = row_of(plan, overhead.row);
    return !(r && r->matches_by_centre()) || overhead.centre == base.centre;
}

// Shares are cut to whole hundredths; the last matching base takes the remainder, so the shares
// always add up to the overhead.
void share_out(const OverheadPlan& plan, OverheadDistribution& d) {
    for (const OverheadLine& o : d.overheads) {
        QList<int> matching;
        AmountSum total;
        for (int i = 0; i < d.bases.size(); ++i)
            if (keys_match(plan, o.key, d.bases[i].key)) {
                matching << i;
                total.add(d.bases[i].amount);
            }
        const double s = total.value();
        // Debits and credits of the bases may cancel out, and dividing by a sum near zero would
        // give absurd shares. Such an overhead is listed as undistributed and its bases keep
        // received at false.
        if (matching.isEmpty() || std::fabs(s) < 0.001) {
            d.undistributed << o;
            continue;
        }
        const double ratio = o.amount / s;
        AmountSum given;
        // An overhead of 100 over three bases of 50 gives a ratio of about 0.6667: the first two
        // get 33.33 each, the last 100 - 66.66 = 33.34.
        for (int n = 0; n < matching.size(); ++n) {
            OverheadLine& base = d.bases[matching[n]];
            double share;
            if (n + 1 < matching.size()) {
                // Rounded to millionths before the cut, so that 28.999999999999996 hundredths stay 29.
                share = round_to(2, true, base.amount * ratio);
                given.add(share);
            } else {
                share = round_to(2, false, o.amount - given.value());
                if (std::fabs(share) < 0.001) share = 0;
            }
            // Assigned, not added: a row has a single output, so a base meets one overhead at
            // most, that of its row and month and, for "ANO", of its centre.
            base.share = share;
            base.received = true;
        }
    }
}

// Kind 1 credits an overhead to internal revenues, kind 2 debits a base with its share on internal
// costs, kind 3 takes back the credit of what found no base. An overhead summed over the centres
// has no centre to post to, so its credits come from by_centre.
void build_table(const OverheadPlan& plan, OverheadDistribution& d) {
    const auto au_of = [&](int row) {
        const OverheadRowPlan* r = row_of(plan, row);
        return r ? r->analytic : 0;
    };
    const auto row = [&](int kind, const OverheadLine& l, int su, double md, double dal) {
        return OverheadTableRow{l.key.row, kind, l.key.month, su, au_of(l.key.row), l.key.centre, l.key.output,
                                round_to(2, false, md), round_to(2, false, dal)};
    };
    for (const OverheadLine& l : d.overheads)
        if (l.key.centre >= 0) d.table << row(1, l, plan.internal_revenues_su, 0, l.amount);
    for (const OverheadLine& l : d.by_centre) d.table << row(1, l, plan.internal_revenues_su, 0, l.amount);
    for (const OverheadLine& u : d.undistributed) {
        if (u.key.centre >= 0) {
            d.table << row(3, u, plan.internal_revenues_su, 0, -u.amount);
            continue;
        }
        // An overhead summed over the centres that found no base is reversed per centre as it was
        // credited, so that the table stays balanced.
        for (const OverheadLine& l : d.by_centre)
            if (l.key.row == u.key.row && l.key.month == u.key.month && l.key.output == u.key.output)
                d.table << row(3, l, plan.internal_revenues_su, 0, -l.amount);
    }
    for (const OverheadLine& b : d.bases)
        if (b.received) d.table << row(2, b, plan.internal_costs_su, b.share, 0);
    // Both sums run over all the cumulative months in the table, so they serve to compare the two
    // sides and are not the overhead of one year.
    AmountSum md, dal;
    for (const OverheadTableRow& r : d.table) {
        md.add(r.md);
        dal.add(r.dal);
    }
    d.control_md = md.value();
    d.control_dal = dal.value();
}

} // namespace

QString OverheadKey::text() const {
    return QStringLiteral("ř.%1: měs.01-%2: %3-%4: ")
        .arg(zero_pad(row, 2), zero_pad(month, 2), zero_pad(output, 3),
             centre < 0 ? QStringLiteral("xx") : zero_pad(centre, 2));
}

OverheadDistribution distribute_overheads(store::Database& db, const LedgerControlRecord& control, int year,
                                          const OverheadPlan& plan, const RunProgress& progress) {
    OverheadDistribution d;
    JournalPass pass{control, plan, {}, {}, {}};
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toLongLong();
    store::Query q = db.query(QStringLiteral("SELECT Rok_zuctovani, Mesic_zuctovani, Su, Au, Vykon, St, Kcs_MD, Kcs_Dal "
                                             "FROM Uctovano ORDER BY Pocitadlo"));
    qint64 done = 0;
    while (q.next()) {
        // Rows of other years are counted as well, because total covers the whole table. An
        // interrupted run returns before the result lists are filled.
        if (++done % 25 == 0 && !go_on(progress, done, total)) {
            d.interrupted = true;
            return d;
        }
        const int month = q.value(1).toInt();
        if (q.value(0).toInt() != year || month < 1 || month > 12) continue;
        pass.take(month, q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                  q.value(6).toDouble() - q.value(7).toDouble());
    }
    add_ratio_bases(plan, pass.bases);
    d.overheads = lines_of(pass.overheads);
    d.bases = lines_of(pass.bases);
    d.by_centre = lines_of(pass.by_centre);
    // Without overheads the table and control sums stay empty, although bases may already hold
    // lines.
    if (d.nothing_to_distribute()) return d;
    share_out(plan, d);
    build_table(plan, d);
    return d;
}

void write_overheads_table(store::Database& db, const QList<OverheadTableRow>& rows) {
    WorkTable fresh(db, overheads_table_def(), QStringLiteral("RZ"));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (Radek, \"Index\", Mesic, U1, U2, U3, U4, Kcs_MD, Kcs_Dal) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(fresh.name());
    db.transaction(
        [&] {
            // U1 to U4 take the account, analytic account, centre and output in this order; the
            // protocol reads U3 and U4 back as centre and output.
            for (const OverheadTableRow& r : rows)
                db.exec(insert, {r.radek, r.kind, r.month, r.su, r.au, r.centre, r.output, r.md, r.dal});
        },
        {fresh.name()});
    db.renameTable(fresh.name(), overheads_table_name);
}

QString overhead_line_text(const OverheadLine& line, bool with_share) {
    // rightJustified pads but does not cut, so an amount longer than 15 characters widens the line
    // instead of losing digits.
    QString text = line.key.text() + format_grouped(line.amount).rightJustified(15);
    if (with_share && line.received) text += format_grouped(line.share).rightJustified(15);
    return text;
}

} // namespace morvel::ledger
